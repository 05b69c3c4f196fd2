#pragma once

// Records every signal one object emits, in emission order, so a test can
// check a whole operation at once: the finer signals first, then exactly
// one `changed`, and nothing at all when a value is set to itself.

#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <vector>

namespace ProfileTest {

class SignalLog : public QObject
{
public:
    explicit SignalLog(QObject *sender)
    {
        const QMetaObject *meta = sender->metaObject();
        // Each of the sender's own signals gets a slot index of its own past
        // QObject's methods; qt_metacall below turns the call into a name.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const int slot = QObject::staticMetaObject.methodCount() + int(m_signalNames.size());
            m_signalNames.push_back(QString::fromLatin1(method.name()));
            QMetaObject::connect(sender, i, this, slot, Qt::DirectConnection);
        }
    }

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < int(m_signalNames.size()))
            m_emitted.append(m_signalNames[size_t(id)]);
        return -1;
    }

    // Signal names in the order they were emitted.
    [[nodiscard]] QStringList emitted() const { return m_emitted; }
    [[nodiscard]] int count(const QString &name) const { return int(m_emitted.count(name)); }
    void clear() { m_emitted.clear(); }

    // Takes what was emitted since the last take.
    QStringList take()
    {
        QStringList taken = m_emitted;
        m_emitted.clear();
        return taken;
    }

private:
    std::vector<QString> m_signalNames;
    QStringList m_emitted;
};

// One operation: `finer` in this order, then one "changed".
inline bool isOneOperation(const QStringList &emitted, QStringList finer)
{
    finer.append(QStringLiteral("changed"));
    if (emitted == finer)
        return true;
    qWarning().noquote() << "emitted:" << emitted.join(u", ") << "expected:" << finer.join(u", ");
    return false;
}

} // namespace ProfileTest

// QVERIFY-style checks on a SignalLog: the operation since the last check.
#define PROFILE_VERIFY_OPERATION(log, ...)                                                       \
    QVERIFY(::ProfileTest::isOneOperation((log).take(), QStringList{__VA_ARGS__}))
#define PROFILE_VERIFY_SILENT(log) QCOMPARE((log).take(), QStringList{})
