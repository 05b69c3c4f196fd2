#include "ui/keybinding/StandardKeyLists.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/ids/DeviceKey.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QCoreApplication>

NV_STATIC_LOGGING_CATEGORY(lcStandardKeys, "ui.key_binding.standard_keys_model")

namespace Ui::KeyBinding {

namespace {

// Written from QML: only a row's selection.
bool writable(const QModelIndex &index, int role, int rows)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows) {
        qCWarning(lcStandardKeys) << "Invalid index" << index.row();
        return false;
    }
    if (role != Qt::UserRole + 1) {
        qCWarning(lcStandardKeys) << "Invalid role" << role;
        return false;
    }
    return true;
}

} // namespace

struct ModifiersKeyListModel::Impl
{
    struct Row
    {
        QString name;
        int flag;
        bool isSelected = false;
    };
    // Plain texts: the labels on the keys.
    QList<Row> rows{{QStringLiteral("L Shift"), ModifiersKeyFlag::LeftShift},
                    {QStringLiteral("R Shift"), ModifiersKeyFlag::RightShift},
                    {QStringLiteral("L Ctrl"), ModifiersKeyFlag::LeftCtrl},
                    {QStringLiteral("R Ctrl"), ModifiersKeyFlag::RightCtrl},
                    {QStringLiteral("L Alt"), ModifiersKeyFlag::Alt},
                    {QStringLiteral("R Alt"), ModifiersKeyFlag::AltGr},
                    {QStringLiteral("L Win"), ModifiersKeyFlag::LeftGui},
                    {QStringLiteral("R Win"), ModifiersKeyFlag::RightGui}};
    int modifiers = 0;
};

ModifiersKeyListModel::ModifiersKeyListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

ModifiersKeyListModel::~ModifiersKeyListModel() = default;

int ModifiersKeyListModel::rowCount(const QModelIndex &) const
{
    return int(impl().rows.size());
}

QVariant ModifiersKeyListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Impl::Row &row = impl().rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case IsSelectedRole:
        return row.isSelected;
    default:
        return {};
    }
}

bool ModifiersKeyListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!writable(index, role, rowCount()))
        return false;
    impl().rows[index.row()].isSelected = value.toBool();
    updateModifiers();
    return true;
}

QHash<int, QByteArray> ModifiersKeyListModel::roleNames() const
{
    return {{NameRole, "name"}, {IsSelectedRole, "isSelected"}};
}

int ModifiersKeyListModel::modifiers() const
{
    return impl().modifiers;
}

void ModifiersKeyListModel::setModifiers(int flags)
{
    if (flags == impl().modifiers)
        return;
    impl().modifiers = flags;
    emit modifiersKeysChanged();
    for (int r = 0; r < rowCount(); ++r) {
        Impl::Row &row = impl().rows[r];
        const bool selected = (row.flag & flags) != 0;
        if (selected == row.isSelected)
            continue;
        row.isSelected = selected;
        emit dataChanged(index(r), index(r), {IsSelectedRole});
    }
}

void ModifiersKeyListModel::updateModifiers()
{
    int flags = 0;
    for (const Impl::Row &row : impl().rows) {
        if (row.isSelected)
            flags |= row.flag;
    }
    if (flags == impl().modifiers)
        return;
    impl().modifiers = flags;
    emit modifiersKeysChanged();
}

struct FKeyListModel::Impl
{
    struct Row
    {
        QString name;
        int key;
    };
    QList<Row> rows;
    int selectedKey = int(DeviceKey::Id::None);

    int rowOf(int key) const
    {
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.at(r).key == key)
                return r;
        }
        return -1;
    }
};

FKeyListModel::FKeyListModel()
    : m_impl(std::make_unique<Impl>())
{
    for (int n = 1; n <= 24; ++n)
        impl().rows.append({QStringLiteral("F%1").arg(n), int(DeviceKey::Id::Key_F1) + n - 1});
}

FKeyListModel::~FKeyListModel() = default;

int FKeyListModel::rowCount(const QModelIndex &) const
{
    return int(impl().rows.size());
}

QVariant FKeyListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Impl::Row &row = impl().rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case IsSelectedRole:
        return row.key == impl().selectedKey;
    default:
        return {};
    }
}

bool FKeyListModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (!writable(index, role, rowCount()))
        return false;
    // A radio button: toggling always selects its row.
    setSelectedKey(impl().rows.at(index.row()).key);
    return true;
}

QHash<int, QByteArray> FKeyListModel::roleNames() const
{
    return {{NameRole, "name"}, {IsSelectedRole, "isSelected"}};
}

int FKeyListModel::selectedKey() const
{
    return impl().selectedKey;
}

void FKeyListModel::setSelectedKey(int key)
{
    if (key == impl().selectedKey)
        return;
    const int oldRow = impl().rowOf(impl().selectedKey);
    const int newRow = impl().rowOf(key);
    impl().selectedKey = key;
    if (oldRow >= 0)
        emit dataChanged(index(oldRow), index(oldRow), {IsSelectedRole});
    if (newRow >= 0)
        emit dataChanged(index(newRow), index(newRow), {IsSelectedRole});
    emit selectedKeyChanged();
}

SpecialSymbolsList::SpecialSymbolsList(QObject *parent)
    : ITranslatable(parent)
{
}

SpecialSymbolsList::~SpecialSymbolsList() = default;

const QList<SpecialSymbolsList::Symbol> &SpecialSymbolsList::symbols()
{
    static const QList<Symbol> table{
        {QChar(0x00C0), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "A with grave")},
        {QChar(0x00C1), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "A with acute")},
        {QChar(0x00C2), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "A with circumflex")},
        {QChar(0x00C3), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "A with tilde")},
        {QChar(0x00C4), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "A with diaeresis")},
        {QChar(0x00C5), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "A with ring above")},
        {QChar(0x00C6), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "AE")},
        {QChar(0x00C7), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "C with cedilla")},
        {QChar(0x00C8), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "E with grave")},
        {QChar(0x00C9), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "E with acute")},
        {QChar(0x00CA), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "E with circumflex")},
        {QChar(0x00CB), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "E with diaeresis")},
        {QChar(0x00CC), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "I with grave")},
        {QChar(0x00CD), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "I with acute")},
        {QChar(0x00CE), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "I with circumflex")},
        {QChar(0x00CF), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "I with diaeresis")},
        {QChar(0x00D0), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Eth")},
        {QChar(0x00D1), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "N with tilde")},
        {QChar(0x00D2), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "O with grave")},
        {QChar(0x00D3), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "O with acute")},
        {QChar(0x00D4), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "O with circumflex")},
        {QChar(0x00D5), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "O with tilde")},
        {QChar(0x00D6), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "O with diaeresis")},
        {QChar(0x00D7), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Multiplication sign")},
        {QChar(0x00D8), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "O with stroke")},
        {QChar(0x00D9), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "U with grave")},
        {QChar(0x00DA), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "U with acute")},
        {QChar(0x00DB), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "U with circumflex")},
        {QChar(0x00DC), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "U with diaeresis")},
        {QChar(0x00DD), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Y with acute")},
        {QChar(0x00DE), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Thorn")},
        {QChar(0x00F7), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Division sign")},
        {QChar(0x0021), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Exclamation mark")},
        {QChar(0x0022), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Quotation mark")},
        {QChar(0x0023), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Hashtag")},
        {QChar(0x0024), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Dollar sign")},
        {QChar(0x0025), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Percent sign")},
        {QChar(0x0026), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Ampersand")},
        {QChar(0x0027), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Apostrophe")},
        {QChar(0x0028), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Left parenthesis")},
        {QChar(0x0029), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Right parenthesis")},
        {QChar(0x002A), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Asterisk")},
        {QChar(0x002B), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Plus sign")},
        {QChar(0x002C), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Comma")},
        {QChar(0x002D), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Hyphen-minus")},
        {QChar(0x002E), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Full stop (period)")},
        {QChar(0x002F), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Slash")},
        {QChar(0x003A), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Colon")},
        {QChar(0x003B), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Semicolon")},
        {QChar(0x003C), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Less-than sign")},
        {QChar(0x003D), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Equals sign")},
        {QChar(0x003E), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Greater-than sign")},
        {QChar(0x003F), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Question mark")},
        {QChar(0x0040), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "At sign")},
        {QChar(0x005B), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Left square bracket")},
        {QChar(0x005C), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Backslash")},
        {QChar(0x005D), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Right square bracket")},
        {QChar(0x005E), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Caret")},
        {QChar(0x005F), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Underscore")},
        {QChar(0x0060), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Grave accent")},
        {QChar(0x007B), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Left curly brace")},
        {QChar(0x007D), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Right curly brace")},
        {QChar(0x007E), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Tilde")},
        {QChar(0x2421), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Delete")},
        {QChar(0x20AC), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Euro sign")},
        {QChar(0x201A), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Single low-9 quotation mark")},
        {QChar(0x0192), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin small letter f with hook")},
        {QChar(0x201E), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Double low-9 quotation mark")},
        {QChar(0x2026), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Horizontal ellipsis")},
        {QChar(0x2020), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Dagger")},
        {QChar(0x2021), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Double dagger")},
        {QChar(0x02C6), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Modifier letter circumflex accent")},
        {QChar(0x2030), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Per mille sign")},
        {QChar(0x0160), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin capital letter S with caron")},
        {QChar(0x2039), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Single left-pointing angle quotation mark")},
        {QChar(0x0152), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin capital ligature OE")},
        {QChar(0x017D), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin capital letter Z with caron")},
        {QChar(0x2018), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Left single quotation mark")},
        {QChar(0x2019), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Right single quotation mark")},
        {QChar(0x201C), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Left double quotation mark")},
        {QChar(0x201D), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Right double quotation mark")},
        {QChar(0x2022), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Bullet")},
        {QChar(0x2013), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "En dash")},
        {QChar(0x2014), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Em dash")},
        {QChar(0x02DC), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Small tilde")},
        {QChar(0x2122), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Trade mark sign")},
        {QChar(0x0161), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin small letter s with caron")},
        {QChar(0x203A), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Single right-pointing angle quotation mark")},
        {QChar(0x0153), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin small ligature oe")},
        {QChar(0x017E), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin small letter z with caron")},
        {QChar(0x0178), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin capital letter Y with diaeresis")},
        {QChar(0x00A1), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Inverted exclamation mark")},
        {QChar(0x00A2), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Cent sign")},
        {QChar(0x00A3), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Pound sign")},
        {QChar(0x00A4), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Currency sign")},
        {QChar(0x00A5), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Yen sign")},
        {QChar(0x00A6), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Broken bar")},
        {QChar(0x00A7), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Section sign")},
        {QChar(0x00A8), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Diaeresis")},
        {QChar(0x00A9), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Copyright sign")},
        {QChar(0x00AA), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Feminine ordinal indicator")},
        {QChar(0x00AB), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Left-pointing double angle quotation mark")},
        {QChar(0x00AC), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Not sign")},
        {QChar(0x00AE), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Registered sign")},
        {QChar(0x00AF), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Macron")},
        {QChar(0x00B0), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Degree sign")},
        {QChar(0x00B1), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Plus-minus sign")},
        {QChar(0x00B2), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Superscript two")},
        {QChar(0x00B3), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Superscript three")},
        {QChar(0x00B4), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Acute accent")},
        {QChar(0x00B5), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Micro sign")},
        {QChar(0x00B6), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Pilcrow sign")},
        {QChar(0x00B7), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Middle dot")},
        {QChar(0x00B8), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Cedilla")},
        {QChar(0x00B9), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Superscript one")},
        {QChar(0x00BA), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Masculine ordinal indicator")},
        {QChar(0x00BB), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Right-pointing double angle quotation mark")},
        {QChar(0x00BC), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Vulgar fraction one quarter")},
        {QChar(0x00BD), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Vulgar fraction one half")},
        {QChar(0x00BE), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Vulgar fraction three quarters")},
        {QChar(0x00BF), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Inverted question mark")},
        {QChar(0x00DF), QT_TRANSLATE_NOOP("Ui::KeyBinding::SpecialSymbolsList", "Latin small letter sharp s")},
    };
    return table;
}

int SpecialSymbolsList::rowCount(const QModelIndex &) const
{
    return int(symbols().size());
}

QVariant SpecialSymbolsList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Symbol &symbol = symbols().at(index.row());
    switch (role) {
    case SymbolRole:
        return QVariant::fromValue(symbol.symbol);
    case DescriptionRole:
        return QCoreApplication::translate("Ui::KeyBinding::SpecialSymbolsList", symbol.description);
    default:
        return {};
    }
}

QHash<int, QByteArray> SpecialSymbolsList::roleNames() const
{
    return {{SymbolRole, "symbolRole"}, {DescriptionRole, "descriptionRole"}};
}

void SpecialSymbolsList::retranslate()
{
    emit dataChanged(index(0), index(rowCount() - 1), {DescriptionRole});
}

int SpecialSymbolsList::currentIndex() const
{
    return m_currentIndex;
}

void SpecialSymbolsList::setCurrentIndex(int index)
{
    if (applyCurrentIndex(index))
        emit currentSymbolSettingDone();
}

QChar SpecialSymbolsList::currentSymbol() const
{
    if (m_currentIndex < 0 || m_currentIndex >= rowCount())
        return {};
    return symbols().at(m_currentIndex).symbol;
}

void SpecialSymbolsList::setCurrentSymbol(QChar symbol)
{
    int row = -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (symbols().at(r).symbol == symbol) {
            row = r;
            break;
        }
    }
    applyCurrentIndex(row);
}

bool SpecialSymbolsList::applyCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return false;
    m_currentIndex = index;
    emit currentIndexChanged();
    return true;
}

} // namespace Ui::KeyBinding
