#pragma once
// The printer's status bytes: the line logged for every byte outside 32 to 132.
namespace Kvel_Systems {

// The message for byte `b` ("" for the bytes that log an empty line, and for 32 to 132).
const char* status_message(unsigned char b);

}  // namespace Kvel_Systems
