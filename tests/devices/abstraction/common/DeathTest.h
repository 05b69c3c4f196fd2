#pragma once

// Runs a named piece of code in a child copy of the test program, for
// behaviour that ends the process (NV_ASSERT). The test's main() calls
// DeathTest::runCaseIfAsked() first; a case is any callable in the table.

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <functional>

namespace DeathTest {

using Cases = QMap<QString, std::function<void()>>;

inline const char *caseVariable()
{
    return "TAVRIN_DEATH_CASE";
}

// In the child: runs the case and exits 0 when it returns (the case did not
// end the process). Returns false in the parent.
inline bool runCaseIfAsked(const Cases &cases)
{
    const QString name = qEnvironmentVariable(caseVariable());
    if (name.isEmpty())
        return false;
    if (const auto it = cases.constFind(name); it != cases.cend())
        it.value()();
    ::exit(0);
}

struct Outcome
{
    bool died = false;
    QString errorOutput;
};

inline Outcome run(const QString &name)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(caseVariable()), name);
    child.setProcessEnvironment(env);
    child.start();
    child.waitForFinished(20000);
    return {child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
            QString::fromUtf8(child.readAllStandardError())};
}

} // namespace DeathTest
