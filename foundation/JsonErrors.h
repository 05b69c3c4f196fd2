#pragma once

#include <QByteArray>
#include <QException>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace CommonUtils {

// Base of every JSON reading failure. The message is kept as Latin-1 bytes
// (other characters become '?'); clone() rebuilds a subclass from its
// arguments, so the class survives a trip through a QFuture.
class JsonParsingError : public QException
{
public:
    explicit JsonParsingError(QStringView message);
    ~JsonParsingError() override;

    const char *what() const noexcept override;
    void raise() const override;
    JsonParsingError *clone() const override;

private:
    QByteArray m_message;
};

class InvalidJson : public JsonParsingError
{
public:
    explicit InvalidJson(const QString &text);
    void raise() const override;
    InvalidJson *clone() const override;
    [[nodiscard]] const QString &text() const { return m_text; }

private:
    QString m_text;
};

class ArrayParsingError : public JsonParsingError
{
public:
    explicit ArrayParsingError(const QStringList &path);
    void raise() const override;
    ArrayParsingError *clone() const override;
    [[nodiscard]] const QStringList &path() const { return m_path; }

private:
    QStringList m_path;
};

class ObjectParsingError : public JsonParsingError
{
public:
    explicit ObjectParsingError(const QStringList &path);
    void raise() const override;
    ObjectParsingError *clone() const override;
    [[nodiscard]] const QStringList &path() const { return m_path; }

private:
    QStringList m_path;
};

class ValueNotFound : public JsonParsingError
{
public:
    explicit ValueNotFound(const QStringList &path);
    void raise() const override;
    ValueNotFound *clone() const override;
    [[nodiscard]] const QStringList &path() const { return m_path; }

private:
    QStringList m_path;
};

class ValueParsingError : public JsonParsingError
{
public:
    ValueParsingError(const QStringList &path, const QString &typeName, const QString &valueText);
    void raise() const override;
    ValueParsingError *clone() const override;
    [[nodiscard]] const QStringList &path() const { return m_path; }
    [[nodiscard]] const QString &typeName() const { return m_typeName; }
    [[nodiscard]] const QString &valueText() const { return m_valueText; }

private:
    QStringList m_path;
    QString m_typeName;
    QString m_valueText;
};

class OpenFileFailed : public JsonParsingError
{
public:
    explicit OpenFileFailed(const QString &fileName);
    void raise() const override;
    OpenFileFailed *clone() const override;
    [[nodiscard]] const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

class UnsupportedFormat : public JsonParsingError
{
public:
    explicit UnsupportedFormat(const QString &text);
    void raise() const override;
    UnsupportedFormat *clone() const override;
    [[nodiscard]] const QString &text() const { return m_text; }

private:
    QString m_text;
};

class UnsupportedVersion : public JsonParsingError
{
public:
    explicit UnsupportedVersion(int version);
    void raise() const override;
    UnsupportedVersion *clone() const override;
    [[nodiscard]] int version() const { return m_version; }

private:
    int m_version;
};

} // namespace CommonUtils
