#pragma once
// Shared test fixture for the class library on the headless backend: the backend, the decimal
// separator, the font tables and the caret are pinned for each test and put back afterwards.
#include <gtest/gtest.h>

#include "fixadial/platform/Backend.h"
#include "fixadial/platform/Caret.h"
#include "fixadial/text/Locale.h"
#include "fixadial/headless/HeadlessBackend.h"
#include "fixadial/headless/HeadlessFont.h"

using namespace fxd;

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedBackend = Backend();
        savedSeparator = DecimalSeparator();
        SetBackend(&backend);
        SetDecimalSeparator('.');
        ResetHeadlessFontMetrics();
    }
    void TearDown() override {
        DestroyCaret();
        SetBackend(savedBackend);
        SetDecimalSeparator(savedSeparator);
        ResetHeadlessFontMetrics();
    }

    THeadlessBackend backend;
    IBackend* savedBackend = nullptr;
    char savedSeparator = '.';
};
