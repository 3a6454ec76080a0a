/*
 * Maps a socket error number to the message logged for it by searching a fixed table in order;
 * numbers that are not in the table, such as 1, get "Unknown Error".
 */
#include "main_window/socket_errors.h"

namespace {
struct SocketError {
    int number;
    const char* message;
};
constexpr SocketError kSocketErrors[] = {
    {0, "No error occurred."},
    {22, "Socket Connection Failure"},
    {100, "There was an error opening and initializing the drivers."},
    {101, "This error code is no longer used."},
    {102, "The connection was lost. Probably from the remote side. Try picking the printer again."},
    {103, "Unable to resolve the IP address that was specified. "},
    {104, "This error code is no longer used."},
    {105, "The IP address is currently in use. "},
    {106, "This is an invalid socket state error"},
    {107, "This error means that the port specified is invalid. "},
    {108, "This error indicates that your application has run out of memory."},
};
}  // namespace

// The first matching entry wins. The returned pointers are string literals, valid for the whole
// run of the program.
const char* socket_error_message(int number) {
    for (const SocketError& e : kSocketErrors)
        if (e.number == number) return e.message;
    return "Unknown Error";
}
