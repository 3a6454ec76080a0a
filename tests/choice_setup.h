#pragma once
// The dispatcher's set-up of the choice dialog for its three operation-list entries, for tests
// that reach the dialog without the operation list.
#include <QString>
#include <array>

#include "dialogs/frm_choice.h"

enum class ChoiceEntry { ReturnStatus, QklCommands, Ethernet };

frmChoice* set_up_choice(ChoiceEntry entry);
