#!/usr/bin/env python3
"""Writes the PCL 5 test pages: pcl_ticket.prn, pcl_stripe.prn, pcl_config.txt, pcl_ticket_alt.prn.

Each page is framed the same way: printer reset (ESC E), the page, form feed, printer reset.
Run from anywhere: python3 make_pcl_tickets.py [OUTPUT_FOLDER]
"""
import os
import sys

ESC = b"\x1b"
RESET = ESC + b"E"
FORM_FEED = b"\x0c"
COURIER_10 = ESC + b"(s0p10h12v0s0b3T"  # fixed pitch, 10 characters an inch, 12 point


def text(*lines):
    return b"".join(line.encode("ascii") + b"\r\n" for line in lines)


def page(body):
    return RESET + body + FORM_FEED + RESET


def at(x, y):
    """Cursor to (x, y) in PCL units (1/300 inch)."""
    return ESC + b"*p%dx%dY" % (x, y)


def black_box(width, height):
    return ESC + b"*c%da%db0P" % (width, height)


TICKET = page(
    COURIER_10 + at(150, 150) +
    text("KVEL SYSTEMS - PCL TEST TICKET",
         "",
         "If you can read this page, the printer understands PCL 5.",
         "",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "abcdefghijklmnopqrstuvwxyz",
         "0123456789 !\"#$%&'()*+,-./:;<=>?@[]_{}"))

STRIPE = page(
    COURIER_10 + at(150, 150) + text("KVEL SYSTEMS - PCL STRIPE TEST") +
    b"".join(at(150, 300 + 150 * k) + black_box(1800, 10 * (k + 1)) for k in range(8)))

CONFIG = page(
    COURIER_10 + at(150, 150) + ESC + b"(s3B" + text("KVEL SYSTEMS - PCL CONFIGURATION TICKET") +
    ESC + b"(s0B" +
    text("",
         "Reset, cursor positioning, font selection and rules",
         "are printed from plain PCL 5 commands.",
         "") +
    at(150, 900) + black_box(1800, 4) +
    at(150, 1000) + text("Normal weight") +
    ESC + b"(s3B" + text("Bold weight") + ESC + b"(s0B" +
    ESC + b"&dD" + text("Underlined") + ESC + b"&d@")

TICKET_ALT = page(
    ESC + b"&l1O" + ESC + b"(s0p5h24v0s3b3T" + at(150, 150) +
    text("KVEL SYSTEMS", "PCL TEST TICKET") + COURIER_10 +
    text("", "Landscape page, large and small print."))

PAGES = {
    "pcl_ticket.prn": TICKET,
    "pcl_stripe.prn": STRIPE,
    "pcl_config.txt": CONFIG,
    "pcl_ticket_alt.prn": TICKET_ALT,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")
    for name, data in PAGES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
