#pragma once

#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QString>
#include <QValidator>

#include <memory>

namespace Ui {

// One validator of a CompositeValidator with the hint shown when it does
// not accept the text. Neither is owned.
class CompositeValidatorItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QValidator *validator READ validator WRITE setValidator NOTIFY validatorChanged)
    Q_PROPERTY(QString hint READ hint WRITE setHint NOTIFY hintChanged)

public:
    CompositeValidatorItem();
    ~CompositeValidatorItem() override;

    [[nodiscard]] QValidator *validator() const;
    void setValidator(QValidator *validator);
    [[nodiscard]] QString hint() const;
    void setHint(const QString &hint);

signals:
    void validatorChanged();
    void hintChanged();

private:
    QValidator *m_validator = nullptr;
    QString m_hint;
};

// Its items' validators in list order; the first that does not accept the
// text makes it Intermediate and publishes its hint.
class CompositeValidator : public QValidator
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Ui::CompositeValidatorItem> items READ items NOTIFY itemsChanged FINAL)
    Q_PROPERTY(QString unacceptableInputHint READ unacceptableInputHint NOTIFY unacceptableInputHintChanged FINAL)

public:
    CompositeValidator();
    ~CompositeValidator() override;

    [[nodiscard]] QQmlListProperty<CompositeValidatorItem> items();
    void setItems(const QList<CompositeValidatorItem *> &items);
    // The hint of the first item that did not accept the text validated
    // last; empty when it passed.
    [[nodiscard]] QString unacceptableInputHint() const;

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void itemsChanged();
    void unacceptableInputHintChanged();

private:
    struct Impl;

    void setUnacceptableInputHint(const QString &hint) const;

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
