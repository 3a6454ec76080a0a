#pragma once
// The operation-list entries that prepare an operation dialog before showing it.
namespace operation_setups {

void qkl_test_tickets();
void pcl_test_tickets();
void send_ascii_value();
void change_serial_number();
void return_status();
void qkl_commands();
void ethernet_mode();
void new_default_state();

}  // namespace operation_setups
