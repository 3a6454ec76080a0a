/*
 * Holds the four QKL test tickets as tables of pieces and renders one piece of one copy into
 * bytes. Each ticket function builds its table once, as a function-local static, and returns a
 * reference that every caller shares. newline() is not written out in full; it is built from the
 * first four pieces of standard() plus its own ending. render() walks a piece's segments in order,
 * so a piece's bytes are its texts, table bytes and copy number exactly as they are listed.
 */
#include "printer_link/ticket_texts.h"

#include "app/app.h"

namespace Kvel_Systems::tickets {

namespace {
// A Byte segment holds a value for App's byte table, not the byte itself; render() looks it up
// each time a piece is rendered.
constexpr Segment kFieldSeparator{Segment::Kind::Byte, 28};
constexpr Segment kEndOfTransmission{Segment::Kind::Byte, 4};
// This renders as the copy's decimal number, so a piece holding it grows with the count: copy 9
// adds one byte and copy 10 adds two. That is why the copy frame sizes a job by its last copy.
constexpr Segment kCopyNumber{Segment::Kind::CopyNumber};

// One row of the "New Line" ticket's ruling.
constexpr std::string_view kRule =
    "----------------------------------------------------"
    "----------------------------------------------------"
    "----------------------------------------------------"
    "----------------------------------------------------";
// Four rows of 52 make 208, and the assertion stops the build if the literal is edited to another
// length.
static_assert(kRule.size() == 208);
}  // namespace

const Ticket& standard() {
    // The ticket has five pieces, and the copy number sits in the first, after kFieldSeparator.
    static const Ticket ticket = {
        {{"<n><DA>"},
         kFieldSeparator,
         {"<RL><RC320,20><F12>KVEL <F6><RC100,40>"},
         kCopyNumber,
         {"<NR><RC320,110><RL><F10><HW1,1><VA7><RC320,150><VA9><RC300,160><RL><HW1,1>"
          "<RC370,710><RU>ZORLEWRITER<RC80,880><RR><F2>QUILLMERE LANGUAGE"}},
        {{"<RC80,862>PLACE LETTERS ANYWHERE<RC80,1170><F6><RR>VOID<RC15,1100>"
          "<F3>TEST TICKET ONLY<RC8,1010><X2><NXL10>*ZORLE 123*<RR><RC78,930>  CODE 39"}},
        {{"<RU><RC330,740><BS17,30>TICKET & LABEL PRINTER<NR><F3>"
          "<RC0,290>EXCELLENT PRINT QUALITY<RC340,150>SN <VA1><NR><RC260,310>Print any bar code"
          "<RC70,300><X2><OL6>^CODE 128^<RC110,250><RR>CODE 128<RC96,340><X3><NXP10>*MONKEY*"}},
        {{"<RC206,340><X2><NP6>*MONKEY*<F2><HW1,1><NR><F1><SP180,660><LO1><RC371,345><F2>"
          "<NR>SW1=<VA4>  SW2=<VA5>  SW3=<VA6><RC371,822>LEFT = 1  RIGHT = 0<RC385,740><F11>"
          "<RL>Script printing<RC385,780>is now standard."}},
        {{"<NR><RC415,187><F9>High density printing is clear and readable<RC435,270>"
          "<F2>High density printing is clear and readable<RC460,430><F1>Legal size printing"
          "<RC0,100><LT4><VX1200><p>"}},
    };
    return ticket;
}

const Ticket& newline() {
    static const Ticket ticket = [] {
        // standard() is initialised on its first call, here if not before, and its first four
        // pieces are copied. Only its fifth piece is replaced, by this ticket's own four, which
        // makes eight pieces in all.
        Ticket t(standard().begin(), standard().begin() + 4);
        const Ticket ending = {
            {{"<NR><RC415,187><F9>High density printing is clear and readable<RC435,270><F2>"
              "High density printing is clear and readable<RC460,430><F1>Legal size printing"}},
            {{"<F3><RR><RC0,100>"}, {kRule}},
            {{"<RR><RC10,105>"}, {kRule}},
            {{"<RR><RC0,110>"}, {kRule}, {"<p>"}},
        };
        t.insert(t.end(), ending.begin(), ending.end());
        return t;
    }();
    return ticket;
}

// Laid out like standard(), with five pieces and the copy number in the first, but written out in
// full rather than derived.
const Ticket& noline() {
    static const Ticket ticket = {
        {{"<n><DA>"},
         kFieldSeparator,
         {"<RL><RC320,20><F12>KVEL <F6><RC100,40>"},
         kCopyNumber,
         {"<NR><RC290,110><RL><F6><HW1,1>PROM=<RC300,160><RL><HW1,1><RC370,740><RU>ZORLEWRITER"
          "<RC48,880><RR><F2>QUILLMERE LANGUAGE"}},
        {{"<RC52,862>PLACE LETTERS ANYWHERE<RC80,1170><F6><RR>VOID<RC15,1100>"
          "<F3>TEST TICKET ONLY<RC8,1010><X2><NXL10>*ZORLE 123*<RR><RC78,915>  CODE 39"}},
        {{"<RU><RC320,740><BS17,30>TICKET & LABEL PRINTER<NR><F3>"
          "<RC0,300>EXCELLENT PRINT QUALITY<NR><RC30,300> Print any bar code<RC70,300><X2>"
          "<OL6>^CODE 128^<RC90,250><RR>CODE 128<RC96,340><X3><NXP10>*MONKEY*"}},
        {{"<RC206,340><X2><NP6>*MONKEY*<F2><HW1,1><NR><F1><SP180,640><LO1><RC371,385><F2>"
          "<NR>SW1=          SW2=          SW3=<RC371,824>LEFT = 1  RIGHT = 0<RC385,150>"
          "<F11>Script printing is now standard."}},
        {{"<RC430,150><F9>High density printing is clear and readable<RC450,150>"
          "<F2>High density printing is clear and readable<RC470,150><F1>Legal size printing<p>"}},
    };
    return ticket;
}

const Ticket& pelkora() {
    // The ticket has four pieces. The first carries three track texts, each closed by a
    // kEndOfTransmission segment, before the copy number.
    static const Ticket ticket = {
        {{"<n><T1>KVEL SYSTEMS TRACK1  TICKET NO "},
         kEndOfTransmission,
         {"<T2>123456789012345678901234567890"},
         kEndOfTransmission,
         {"<T3>012345678901234567890123456789"},
         kEndOfTransmission,
         {"<WM><RL><RC450,20><HW1,1><F12>KVEL <F6><RC100,40>"},
         kCopyNumber},
        {{"<RC450,110><RL><F6><HW1,1>PROM=<RC520,720><RU>ZORLEWRITER<RC278,820><RR>"
          "<F2>QUILLMERE LANGUAGE<RC282,802>PLACE LETTERS ANYWHERE<RC200,950><X3>"
          "<NXL10>*MONKEY*<RR><RC268,855><F3>  CODE 39<RU><RC470,720>"
          "<BS17,30>TICKET & LABEL PRINTER"}},
        {{"<NR><F3><RC0,300>300 DPI PRINT QUALITY<RC210,340> Burst Count =<RC220,300><X2>"
          "<OL6>^CODE 128^<RC260,250><RR>CODE 128<RC246,340><X3><NXP10>*MONKEY*<RC356,340><X2>"
          "<NP6>*MONKEY*<F2><HW1,1><NR><F1><SP320,700><LO1>"}},
        {{"<RC450,160><F6><RL><HW1,1>*TEST*<NR><F6><RC520,20>TICKET NO<p>"}},
    };
    return ticket;
}

QByteArray render(const Piece& piece, qint64 copy) {
    QByteArray out;
    for (const Segment& s : piece) {
        switch (s.kind) {
            case Segment::Kind::Text:
                // A string_view is not null-terminated, so its size is passed explicitly.
                out.append(s.text.data(), qsizetype(s.text.size()));
                break;
            case Segment::Kind::Byte:
                out += App::instance()->byte(s.byte);
                break;
            case Segment::Kind::CopyNumber:
                // For example, copy 3 of standard()'s first piece renders as its first text, then
                // the table byte for kFieldSeparator, the second text, "3", and finally the last
                // text.
                out += QByteArray::number(copy);
                break;
        }
    }
    return out;
}

}  // namespace Kvel_Systems::tickets
