#include "foundation/DocumentCheck.h"
#include "foundation/Logging.h"
#include "ui/tutorial/TutorialModel.h"

#include <QMetaEnum>

#include <cereal/archives/json.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <sstream>
#include <stdexcept>

NV_STATIC_LOGGING_CATEGORY(lcTutorialSerialization, "ui.tutorial_s")

namespace Ui::Tutorial {

QString saveTutorialKeys(const QSet<TutorialModel::TutorialKey> &keys)
{
    const QMetaEnum meta = QMetaEnum::fromType<TutorialModel::TutorialKey>();
    std::vector<std::string> names;
    for (TutorialModel::TutorialKey key : keys)
        names.emplace_back(meta.valueToKey(key));
    try {
        std::ostringstream stream;
        {
            cereal::JSONOutputArchive archive(
                stream, cereal::JSONOutputArchive::Options(324, cereal::JSONOutputArchive::Options::IndentChar::space, 4));
            archive(names);
        }
        return QString::fromStdString(stream.str()).simplified();
    } catch (const std::exception &error) {
        qCWarning(lcTutorialSerialization) << "Save tutorial keys failed:" << error.what();
        return {};
    }
}

QSet<TutorialModel::TutorialKey> loadTutorialKeys(const QString &text)
{
    if (text.isEmpty())
        return {};
    const std::string document = text.toStdString();
    // The archive's parser faults on what the scan refuses.
    if (const QString refusal = CommonUtils::documentRefusal(document); !refusal.isEmpty()) {
        qCWarning(lcTutorialSerialization).noquote() << "Load tutorial keys failed:" << refusal;
        return {};
    }
    const QMetaEnum meta = QMetaEnum::fromType<TutorialModel::TutorialKey>();
    try {
        std::istringstream stream(document);
        cereal::JSONInputArchive archive(stream);
        std::vector<std::string> names;
        archive(names);
        QSet<TutorialModel::TutorialKey> keys;
        for (const std::string &name : names) {
            bool ok = false;
            const int value = meta.keyToValue(name.c_str(), &ok);
            if (!ok)
                throw std::runtime_error(QStringLiteral("Failed to convert \"%1\" to \"%2\".")
                                             .arg(QString::fromStdString(name), QString::fromLatin1(meta.enumName()))
                                             .toStdString());
            keys.insert(static_cast<TutorialModel::TutorialKey>(value));
        }
        return keys;
    } catch (const std::exception &error) {
        qCWarning(lcTutorialSerialization) << "Load tutorial keys failed:" << error.what();
        return {};
    }
}

} // namespace Ui::Tutorial
