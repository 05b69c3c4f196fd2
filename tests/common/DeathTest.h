#pragma once

// Broken invariants end the process, so a test of one runs the test program
// again as a child that executes a single named case:
//
//     const DeathTest::Cases &deathCases() { static const DeathTest::Cases c {{"twoColours", [] { ... }}}; return c; }
//     QVERIFY(DeathTest::dies("twoColours", "Invalid color size 2"));
//     TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestClass, deathCases)

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QtTest>

#include <functional>

namespace DeathTest {

using Cases = QHash<QString, std::function<void()>>;

inline const char *caseVariable()
{
    return "TAVRIN_DEATH_CASE";
}

// Runs case `name` in a child; true when the child ended abnormally and its
// error output contains `expected`. On failure the output is in `output`.
inline bool dies(const QString &name, const QString &expected, QString *output = nullptr)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(caseVariable()), name);
    child.setProcessEnvironment(env);
    child.start();
    if (!child.waitForFinished(20000))
        return false;
    const QString err = QString::fromUtf8(child.readAllStandardError());
    if (output)
        *output = err;
    const bool abnormal = child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0;
    return abnormal && err.contains(expected);
}

// In the child: runs the named case and returns 0 if it survived (the parent
// then reports the case as not dying). -1 when this is no child.
inline int runIfChild(int argc, char **argv, const Cases &cases)
{
    const QString name = qEnvironmentVariable(caseVariable());
    if (name.isEmpty())
        return -1;
    QCoreApplication app(argc, argv);
    const auto found = cases.constFind(name);
    if (found == cases.cend())
        return 3;
    found.value()();
    return 0;
}

} // namespace DeathTest

#define TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestClass, casesFunction)                                                   \
    int main(int argc, char *argv[])                                                                                  \
    {                                                                                                                 \
        if (const int rc = DeathTest::runIfChild(argc, argv, casesFunction()); rc >= 0)                               \
            return rc;                                                                                                \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                                       \
    }
