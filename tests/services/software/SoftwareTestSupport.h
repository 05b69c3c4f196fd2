#pragma once

// What the software-update tests share: the HTTPS test server as the
// software-update server at "<server>/sw", and index and patch-notes
// documents.

#include "common/FutureOutcome.h"
#include "common/HttpsTestServer.h"
#include "foundation/Settings.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace SoftwareTest {

inline QByteArray integrityOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toBase64();
}

inline QJsonObject indexObject(const QString &version, const QString &source, const QByteArray &integrity)
{
    return QJsonObject {{"version", version},
                        {"releaseDate", "2026-04-01T12:30:00.000Z"},
                        {"integrity", QString::fromLatin1(integrity)},
                        {"source", source},
                        {"releaseNotes", "Faster start."}};
}

inline QByteArray index(const QString &version, const QString &source = "Tavrin-1.2.0.deb",
                        const QByteArray &integrity = "AAAA")
{
    return QJsonDocument(indexObject(version, source, integrity)).toJson(QJsonDocument::Compact);
}

inline QByteArray notes(const QString &version)
{
    return QJsonDocument(QJsonObject {{"version", version},
                                      {"notes", QJsonArray {QJsonObject {{"noteType", "Fixed"},
                                                                         {"content", QJsonObject {{"en", QJsonArray {"Tray icon."}}}}}}}})
        .toJson(QJsonDocument::Compact);
}

// The software-update server; its files go below "/sw".
struct Server
{
    Server() { CommonUtils::writeSetting("SwUpdate/serverUrl", https.url(QStringLiteral("/sw")).toString()); }
    ~Server() { CommonUtils::writeSetting("SwUpdate/serverUrl", QVariant()); }

    static QByteArray path(const QString &fileName) { return "/sw/" + fileName.toUtf8(); }
    void offer(const QByteArray &indexBytes, const QByteArray &notesBytes)
    {
        https.route(path("index.json"), HttpsTestServer::ok(indexBytes));
        https.route(path("desktopapp-patch-notes.json"), HttpsTestServer::ok(notesBytes));
    }
    void serve(const QString &fileName, const HttpsTestServer::Route &route) { https.route(path(fileName), route); }
    int count(const QString &fileName) const { return https.count(QString::fromLatin1(path(fileName))); }

    HttpsTestServer https;
};

using TestSupport::finishes;
using TestSupport::outcome;

} // namespace SoftwareTest
