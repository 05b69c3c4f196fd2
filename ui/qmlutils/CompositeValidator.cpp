#include "ui/qmlutils/CompositeValidator.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

namespace Ui {

NV_STATIC_LOGGING_CATEGORY(lcCompositeValidator, "ui.qml.composite_validator")

CompositeValidatorItem::CompositeValidatorItem() = default;

CompositeValidatorItem::~CompositeValidatorItem() = default;

QValidator *CompositeValidatorItem::validator() const
{
    return m_validator;
}

void CompositeValidatorItem::setValidator(QValidator *validator)
{
    if (m_validator == validator)
        return;
    m_validator = validator;
    emit validatorChanged();
}

QString CompositeValidatorItem::hint() const
{
    return m_hint;
}

void CompositeValidatorItem::setHint(const QString &hint)
{
    if (m_hint == hint)
        return;
    m_hint = hint;
    emit hintChanged();
}

struct CompositeValidator::Impl
{
    QList<CompositeValidatorItem *> items;
    // Validation is const for QValidator's callers, yet publishes the hint.
    mutable QString unacceptableInputHint;
};

CompositeValidator::CompositeValidator()
    : m_impl(std::make_unique<Impl>())
{
}

CompositeValidator::~CompositeValidator() = default;

QQmlListProperty<CompositeValidatorItem> CompositeValidator::items()
{
    return QQmlListProperty<CompositeValidatorItem>(this, &impl().items);
}

void CompositeValidator::setItems(const QList<CompositeValidatorItem *> &items)
{
    if (impl().items == items)
        return;
    impl().items = items;
    emit itemsChanged();
}

QString CompositeValidator::unacceptableInputHint() const
{
    return impl().unacceptableInputHint;
}

void CompositeValidator::setUnacceptableInputHint(const QString &hint) const
{
    if (impl().unacceptableInputHint == hint)
        return;
    impl().unacceptableInputHint = hint;
    emit const_cast<CompositeValidator *>(this)->unacceptableInputHintChanged();
}

QValidator::State CompositeValidator::validate(QString &input, int &pos) const
{
    // One copy of the position for all items; the caller's stays as it was.
    int itemPos = pos;
    for (const CompositeValidatorItem *item : std::as_const(impl().items)) {
        NV_ASSERT(item, "A composite validator's item is null.");
        // An item whose validator is not bound yet has nothing to say.
        QValidator *validator = item->validator();
        if (!validator)
            continue;
        if (validator->validate(input, itemPos) != Acceptable) {
            setUnacceptableInputHint(item->hint());
            return Intermediate;
        }
    }
    setUnacceptableInputHint(QString());
    return Acceptable;
}

void CompositeValidator::fixup(QString &input) const
{
    for (const CompositeValidatorItem *item : std::as_const(impl().items)) {
        NV_ASSERT(item, "A composite validator's item is null.");
        if (QValidator *validator = item->validator())
            validator->fixup(input);
    }
}

} // namespace Ui
