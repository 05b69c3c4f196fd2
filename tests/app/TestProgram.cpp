// The program as shipped, but trusting one more certificate authority: the
// PEM file that TAVRIN_TEST_CA names, for a test's own HTTPS server.

#include "app/Program.h"

#include <QSslCertificate>
#include <QSslConfiguration>

int main(int argc, char *argv[])
{
    return App::run(argc, argv, [] {
        const QString path = qEnvironmentVariable("TAVRIN_TEST_CA");
        if (path.isEmpty())
            return;
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(path, QSsl::Pem);
        if (authorities.isEmpty())
            qWarning("No certificate in TAVRIN_TEST_CA");
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(authorities);
        QSslConfiguration::setDefaultConfiguration(configuration);
    });
}
