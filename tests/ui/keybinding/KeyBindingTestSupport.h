#pragma once

// What the key-binding tests share: a log of the signals of several objects
// in the order they came, a fake audio-outputs source, and a switch of the
// catalogue the way the program's translator does it.

#include "translations/Translations.h"
#include "ui/keybinding/IAudioOutputsSource.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace KeyBindingTest {

// Every signal of the watched objects as "label.signal", in order.
class SignalLog : public QObject
{
    Q_OBJECT

public:
    void watch(QObject *object, const QString &label)
    {
        m_labels.insert(object, label);
        const QMetaObject *meta = object->metaObject();
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                connect(object, method, this, record);
        }
    }
    // The names since the last take.
    QStringList take()
    {
        QStringList taken = m_names;
        m_names.clear();
        return taken;
    }

public slots:
    void record()
    {
        const QMetaMethod method = sender()->metaObject()->method(senderSignalIndex());
        m_names.append(m_labels.value(sender()) + u'.' + QString::fromLatin1(method.name()));
    }

private:
    QHash<QObject *, QString> m_labels;
    QStringList m_names;
};

class FakeAudioOutputs : public Ui::KeyBinding::IAudioOutputsSource
{
public:
    QList<Output> outputs() const override { return list; }
    void set(const QList<Output> &outputs)
    {
        list = outputs;
        emit outputsChanged();
    }
    QList<Output> list;
};

// Loads the language's catalogue and tells the application, as a change of
// language in the running program does; English removes it.
class Language
{
public:
    ~Language() { set(QStringLiteral("en")); }
    // Installing and removing a catalogue each tell the application.
    bool set(const QString &language)
    {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
            m_translator.reset();
        }
        if (language == QLatin1String("en"))
            return true;
        auto translator = std::make_unique<QTranslator>();
        if (!Translations::loadCatalogue(*translator, QLocale(language)))
            return false;
        m_translator = std::move(translator);
        return QCoreApplication::installTranslator(m_translator.get());
    }

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace KeyBindingTest
