// Feeds arbitrary bytes to the manifest document reader and, as a parsed
// JSON document, to every section and layout-document reader. Whatever the
// input, a reader returns a record or throws a ManifestLoadingError; any
// other exception, a crash or a failed assertion is a finding. The shipped
// manifests resource is registered so that documents a manifest names can
// be read too.

#include "devices/manifest/ManifestErrors.h"
#include "devices/manifest/Sections.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

using namespace DeviceManifest;

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

template <typename F>
void expectRecordOrError(F &&read)
{
    try {
        (void)read();
    } catch (const ManifestLoadingError &error) {
        if (error.what()[0] == '\0')
            std::abort(); // every error has a message
    }
}

void readSections(const QJsonObject &root)
{
    const QJsonValue value(root);
    const QStringList path{QStringLiteral("root")};
    expectRecordOrError([&] { return parseEnumeration(value, path); });
    expectRecordOrError([&] { return parseHid(value, path); });
    expectRecordOrError([&] { return parseHub(value, path); });
    expectRecordOrError([&] { return parseDeviceInfo(value, path); });
    expectRecordOrError([&] { return parseMacros(value, path); });
    expectRecordOrError([&] { return parseFwUpdate(value, path); });
    expectRecordOrError([&] { return parsePollingRate(value, path); });
    expectRecordOrError([&] { return parseKeyBinding(value, path); });
    expectRecordOrError([&] { return parseOnDeviceLightings(value, path); });
    expectRecordOrError([&] { return parseDeviceLayout(value, path); });
    // The same object as a layout document and as a mapping file.
    expectRecordOrError([&] { return parseLayoutGeometries(value, path); });
    expectRecordOrError([&] { return parseModuleGeometries(value, path); });
    expectRecordOrError([&] { return parseKeyIndexes(root.value(QStringLiteral("base")), path); });
    expectRecordOrError([&] { return parseLayoutDiff(root.value(QStringLiteral("diff")), path); });
    expectRecordOrError([&] { return parseGeometryItem(value, path); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quietHandler);
    if (!QResource::registerResource(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)))
        fprintf(stderr, "fuzz_manifest: %s not registered; documents a manifest names will not open\n",
                TAVRIN_SHIPPED_MANIFESTS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exactly sized copy, so that the sanitizer sees any read past it.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    expectRecordOrError([&] { return parseManifest(bytes); });
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError)
        readSections(document.object());
    return 0;
}
