/*
 * Puts the test setting into the environment, or removes it.
 */
#include "support/distributor_setting.h"

void useTestPassword() { qputenv(kDistributorVariable, kTestSetting); }

void dropTestPassword() { qunsetenv(kDistributorVariable); }
