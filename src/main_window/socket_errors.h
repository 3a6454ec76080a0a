#pragma once
// The message logged for each socket error number.
const char* socket_error_message(int number);
