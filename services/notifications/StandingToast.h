#pragma once

#include "services/notifications/ToastNotifications.h"
#include "translations/ITranslatable.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ToastNotifications {

class ToastNotificationsManager;

// A warning that holds while its cause lasts (changes that cannot be
// written): it stays until the cause ends or the user closes it, and is then
// followed by a short note that it has ended. Both texts are made anew in
// the language of the moment, also while they are shown; a cause that ends
// only with the run has no note (an empty `ended`). GUI thread only.
class StandingToast : public Translator::ITranslatable<QObject>
{
    Q_OBJECT

public:
    using Text = std::function<QString()>;

    StandingToast(const std::shared_ptr<ToastNotificationsManager> &manager, Text warning, Text ended,
                  QObject *parent = nullptr);
    ~StandingToast() override;

    // Shows the warning, unless it is shown already.
    void begin();
    // Takes the warning back where it is still shown, and says that the
    // cause has ended, where the warning was shown since the last end.
    void end();

    // Makes the texts shown anew: what they tell changed.
    void refresh();

    void retranslate() override;

private:
    void forget(const ToastId &id);

    std::weak_ptr<ToastNotificationsManager> m_manager;
    Text m_warning;
    Text m_ended;
    bool m_begun = false;
    std::optional<ToastId> m_warningId;
    std::optional<ToastId> m_endedId;
};

} // namespace ToastNotifications
