#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <type_traits>

namespace Translator {

// Base of the models whose texts depend on the user-interface language, over
// QObject or one of its subclasses (a list model). It watches the application
// object for the language change that loading a catalogue posts and calls
// retranslate(), which re-announces the model's texts. GUI thread only.
template<typename Base>
class ITranslatable : public Base
{
    static_assert(std::is_base_of_v<QObject, Base>);

public:
    explicit ITranslatable(QObject *parent = nullptr)
        : Base(parent)
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~ITranslatable() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the application's own: every window gets one as well.
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
            retranslate();
        return Base::eventFilter(watched, event);
    }
    // Re-announces the translated texts.
    virtual void retranslate() = 0;
};

} // namespace Translator
