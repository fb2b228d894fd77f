#pragma once

#include "system/ModalAnswers.h"

#include <gtest/gtest.h>

// Gives every test an empty ModalAnswers, and fails a test that leaves queued
// answers behind: a window it meant to answer never opened, so whatever it
// checked afterwards did not happen the way it thought.
class ModalAnswersListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { ModalAnswers::reset(); }

    // gtest calls OnTestEnd on the listeners in reverse order, so this runs
    // before the result printer's and the failure counts for the test ending.
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        // A skipped test stops before the windows it queued for could open.
        if (!test.result()->Skipped()) {
            for (const ModalAnswers::Unused& unused : ModalAnswers::unused())
                ADD_FAILURE_AT(test.file(), test.line())
                    << unused.count << (unused.count == 1 ? " queued answer" : " queued answers") << " for "
                    << unused.kind.toStdString() << " left unused: no window of that kind took them";
        }
        ModalAnswers::reset();
    }
};
