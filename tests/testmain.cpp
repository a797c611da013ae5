#include <gtest/gtest.h>

// One main for every test executable, with the application object its area needs: a core one
// for logic, a GUI one where texts are measured with real fonts, a widget one for dialogs. Windows
// never reach a screen: the offscreen platform is the default even outside ctest (listing the
// tests, for one, runs without ctest's environment).
#if defined(ZN_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(ZN_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
