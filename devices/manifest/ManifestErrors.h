#pragma once

#include <QByteArray>
#include <QException>
#include <QString>
#include <QStringList>

namespace DeviceManifest {

// Base of the manifest reading errors; never thrown itself. The message is
// kept as Latin-1 bytes.
class ManifestLoadingError : public QException
{
public:
    ~ManifestLoadingError() override;
    const char *what() const noexcept override;
    void raise() const override;
    ManifestLoadingError *clone() const override;

protected:
    explicit ManifestLoadingError(const QString &message);

private:
    QByteArray m_message;
};

#define TAVRIN_MANIFEST_ERROR(Name, ...)                                                 \
    class Name : public ManifestLoadingError                                             \
    {                                                                                    \
    public:                                                                              \
        explicit Name(__VA_ARGS__);                                                      \
        void raise() const override { throw *this; }                                     \
        Name *clone() const override { return new Name(*this); }                         \
    };

TAVRIN_MANIFEST_ERROR(InvalidJson, const QString &parserError)
TAVRIN_MANIFEST_ERROR(OpenFileFailed, const QString &fileName)
TAVRIN_MANIFEST_ERROR(ArrayParsingError, const QStringList &path)
TAVRIN_MANIFEST_ERROR(ObjectParsingError, const QStringList &path)
TAVRIN_MANIFEST_ERROR(PropertyParsingError, const QString &valueText, const QStringList &path)
TAVRIN_MANIFEST_ERROR(VariantParsingError, const QString &valueText, const QStringList &accepted,
                      const QStringList &path)
// A manifest that reads but breaks what the device layer relies on.
TAVRIN_MANIFEST_ERROR(InconsistentManifest, const QString &reason, const QStringList &path)

#undef TAVRIN_MANIFEST_ERROR

} // namespace DeviceManifest
