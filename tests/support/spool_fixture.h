#pragma once
// AppFixture on the road "PAR", where Transmit keeps every job in the spool file: a test reads
// what would have been sent with spoolBytes().
#include "support/app_fixture.h"

class SpoolFixture : public AppFixture {
protected:
    void SetUp() override;
};
