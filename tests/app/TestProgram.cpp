// The program as shipped, but trusting one more certificate authority: the
// PEM file that TAVRIN_TEST_CA names, for a test's own HTTPS server. A test
// that holds a download while it looks at the window may give the requests
// a longer silence than the program's 30 s (TAVRIN_TEST_TRANSFER_TIMEOUT_MS),
// so that a slow machine's screenshots do not end the download it holds,
// and a test of a server that drips may give the documents a shorter whole
// time than the program's 30 s (TAVRIN_TEST_DOCUMENT_TIMEOUT_MS). It leaves
// the desktop's login entry to the shipped program.

#include "app/Program.h"
#include "foundation/Download.h"

#include <QSslCertificate>
#include <QSslConfiguration>

int main(int argc, char *argv[])
{
    return App::run(argc, argv, [] {
        bool given = false;
        const int timeout = qEnvironmentVariableIntValue("TAVRIN_TEST_TRANSFER_TIMEOUT_MS", &given);
        if (given && timeout > 0)
            CommonUtils::setTransferTimeoutForTesting(std::chrono::milliseconds(timeout));
        const int whole = qEnvironmentVariableIntValue("TAVRIN_TEST_DOCUMENT_TIMEOUT_MS", &given);
        if (given && whole > 0)
            CommonUtils::setDocumentTimeoutForTesting(std::chrono::milliseconds(whole));
        const QString path = qEnvironmentVariable("TAVRIN_TEST_CA");
        if (path.isEmpty())
            return;
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(path, QSsl::Pem);
        if (authorities.isEmpty())
            qWarning("No certificate in TAVRIN_TEST_CA");
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(authorities);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }, App::Build::Test);
}
