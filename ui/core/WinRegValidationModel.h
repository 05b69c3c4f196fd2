#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Platform {
class IInputMethodSettings;
}

namespace Ui {

// Checks once, when made, that the input-method setting some key bindings
// need is set; if not, QML offers to set it and restart. GUI thread only.
class WinRegValidationModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasIssues READ hasIssues NOTIFY hasIssuesChanged FINAL)
    Q_PROPERTY(QString popupTitle READ popupTitle CONSTANT FINAL)
    Q_PROPERTY(QString popupMessage READ popupMessage CONSTANT FINAL)

public:
    enum class WinRegIssue { DisabledHexNumpad = 0 };
    Q_ENUM(WinRegIssue)

    // Over the desktop's settings.
    WinRegValidationModel();
    explicit WinRegValidationModel(std::shared_ptr<Platform::IInputMethodSettings> settings);
    ~WinRegValidationModel() override;

    [[nodiscard]] bool hasIssues() const;
    // Empty without an issue.
    [[nodiscard]] QString popupTitle() const;
    [[nodiscard]] QString popupMessage() const;

    // Stores the setting, then asks for a restart. A setting that cannot be
    // stored keeps the issue.
    Q_INVOKABLE void fixIssues();

signals:
    void hasIssuesChanged();

private:
    [[nodiscard]] bool isHexNumpadEnabled() const;
    [[nodiscard]] bool enableHexNumpad();
    void checkSingleIssue() const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
