#include "common/ModalAnswersListener.h"
#include "system/QtLanguage.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widget tests run without a display unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program runs: French captions and numbers whatever the environment.
    QtLanguage::useFrench();
    ::testing::InitGoogleTest(&argc, argv);
    // Appended after the result printer, which gtest installs first.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalAnswersListener);
    return RUN_ALL_TESTS();
}
