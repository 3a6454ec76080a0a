#pragma once
// Opens the choice dialog the operator's way: by choosing one of its three rows in the main
// window's operation list.
#include "dialogs/frm_choice.h"

enum class ChoiceEntry { ReturnStatus, QklCommands, Ethernet };

frmChoice* set_up_choice(ChoiceEntry entry);
