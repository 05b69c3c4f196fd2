// The start's look at the display, against display servers of the test's
// own: listening sockets that answer with bytes built here from the
// protocols' layouts, one decision per row.

#include "platform/DisplayAnswers.h"
#include "platform/GraphicalSession.h"
#include "platform/LocalSocketAddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>

#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

template <typename T>
QByteArray field(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

QByteArray padded(QByteArray bytes)
{
    bytes.append((4 - bytes.size() % 4) % 4, '\0');
    return bytes;
}

// What a display server does with its one client: reads, answers, and at
// last hangs up or holds the connection until the client has gone.
struct Step
{
    // The bytes read before `send`; xSetupRequest for an X client's setup
    // request, whatever its authorization.
    qsizetype read = 0;
    QByteArray send;
};
constexpr qsizetype xSetupRequest = -1;

struct Script
{
    QList<Step> steps;
    bool hangsUp = false;
};

} // namespace

Q_DECLARE_METATYPE(Script)

namespace {

// An X server's acceptance of the setup, in this machine's byte order, as
// the row varies it.
struct XSetup
{
    std::uint16_t version = 11;
    std::uint32_t idMask = 0x001fffff;
    int screens = 1;
    bool rootVisualListed = true;
    // What the last screen's count of depths, and its last depth's count of
    // visuals, says beyond those it has.
    int depthsBeyond = 0;
    int visualsBeyond = 0;
    // Bytes after the lists, counted in the answer's length.
    int trailing = 0;
};

constexpr std::uint32_t rootVisual = 0x21;

QByteArray xAcceptance(const XSetup &setup)
{
    const QByteArray vendor = padded(QByteArrayLiteral("Test server"));
    QByteArray body = field<std::uint32_t>(1) + field<std::uint32_t>(0x00400000) + field(setup.idMask)
                      + field<std::uint32_t>(256) + field<std::uint16_t>(std::uint16_t(QByteArrayLiteral("Test server").size()))
                      + field<std::uint16_t>(0xffff) + field<std::uint8_t>(std::uint8_t(setup.screens))
                      + field<std::uint8_t>(1) // pixmap formats
                      + QByteArray(2, '\0') + field<std::uint8_t>(32) + field<std::uint8_t>(32) + field<std::uint8_t>(8)
                      + field<std::uint8_t>(255) + QByteArray(4, '\0');
    body += vendor;
    body += field<std::uint8_t>(24) + field<std::uint8_t>(32) + field<std::uint8_t>(32) + QByteArray(5, '\0');
    for (int screen = 0; screen < setup.screens; ++screen) {
        const bool last = screen == setup.screens - 1;
        constexpr int depths = 2;
        body += field<std::uint32_t>(0x100 + screen) + field<std::uint32_t>(0x20) + field<std::uint32_t>(0xffffff)
                + field<std::uint32_t>(0) + field<std::uint32_t>(0) + field<std::uint16_t>(640)
                + field<std::uint16_t>(480) + field<std::uint16_t>(169) + field<std::uint16_t>(127)
                + field<std::uint16_t>(1) + field<std::uint16_t>(1) + field<std::uint32_t>(rootVisual)
                + field<std::uint8_t>(0) + field<std::uint8_t>(0) + field<std::uint8_t>(24)
                + field<std::uint8_t>(std::uint8_t(depths + (last ? setup.depthsBeyond : 0)));
        for (int depth = 0; depth < depths; ++depth) {
            constexpr int visuals = 2;
            const int counted = visuals + (last && depth == depths - 1 ? setup.visualsBeyond : 0);
            body += field<std::uint8_t>(depth == 0 ? 24 : 32) + '\0' + field<std::uint16_t>(std::uint16_t(counted))
                    + QByteArray(4, '\0');
            for (int visual = 0; visual < visuals; ++visual) {
                const std::uint32_t id = setup.rootVisualListed && depth == 0 && visual == 1
                                             ? rootVisual
                                             : std::uint32_t(0x40 + depth * 8 + visual);
                body += field(id) + field<std::uint8_t>(4) + field<std::uint8_t>(8) + field<std::uint16_t>(256)
                        + field<std::uint32_t>(0xff0000) + field<std::uint32_t>(0xff00) + field<std::uint32_t>(0xff)
                        + QByteArray(4, '\0');
            }
        }
    }
    body += QByteArray(setup.trailing, '\0');
    return field<std::uint8_t>(1) + '\0' + field(setup.version) + field<std::uint16_t>(0)
           + field<std::uint16_t>(std::uint16_t(body.size() / 4)) + body;
}

// Failed (0, reason up to 255 bytes) or Authenticate (2, reason of any
// length), each as an X server refuses a client.
QByteArray xRefusal(const QByteArray &reason)
{
    return field<std::uint8_t>(0) + field<std::uint8_t>(std::uint8_t(reason.size())) + field<std::uint16_t>(11)
           + field<std::uint16_t>(0) + field<std::uint16_t>(std::uint16_t(padded(reason).size() / 4))
           + padded(reason);
}

QByteArray xAuthenticate(const QByteArray &reason)
{
    return field<std::uint8_t>(2) + QByteArray(5, '\0') + field<std::uint16_t>(std::uint16_t(padded(reason).size() / 4))
           + padded(reason);
}

// GetInputFocus (4 bytes, the client's first request) and its reply.
constexpr qsizetype xRequest = 4;
QByteArray xFocusReply()
{
    return field<std::uint8_t>(1) + field<std::uint8_t>(1) + field<std::uint16_t>(1) + field<std::uint32_t>(0)
           + field<std::uint32_t>(0x100) + QByteArray(20, '\0');
}

// A Wayland message: its object, opcode and arguments.
QByteArray waylandMessage(std::uint32_t object, std::uint16_t opcode, const QByteArray &arguments = {})
{
    const QByteArray body = padded(arguments);
    return field(object) + field<std::uint32_t>(std::uint32_t(8 + body.size()) << 16 | opcode) + body;
}

// What the client sends first: wl_display.sync (12 bytes), its callback 2.
constexpr qsizetype waylandSync = 12;
const QByteArray done = waylandMessage(2, 0, field<std::uint32_t>(7));

QByteArray waylandError(const QByteArray &message)
{
    const QByteArray text = message + '\0';
    return waylandMessage(1, 0, field<std::uint32_t>(1) + field<std::uint32_t>(1) + field<std::uint32_t>(text.size()) + text);
}

// One message of `size` bytes to an object the client never made.
QByteArray otherMessage(qsizetype size)
{
    return waylandMessage(3, 0, QByteArray(size - 8, 'x'));
}

bool readFully(int fd, qsizetype size, QByteArray &into)
{
    const qsizetype from = into.size();
    into.resize(from + size);
    for (qsizetype got = 0; got < size;) {
        const ssize_t read = ::read(fd, into.data() + from + got, std::size_t(size - got));
        if (read <= 0)
            return false;
        got += read;
    }
    return true;
}

// The server's one client, as `script` says; only what a forked child may do.
void serve(int listening, const Script &script)
{
    pollfd waiting{listening, POLLIN, 0};
    if (::poll(&waiting, 1, 60000) != 1)
        return;
    const int client = ::accept(listening, nullptr, nullptr);
    if (client < 0)
        return;
    for (const Step &step : script.steps) {
        QByteArray request;
        if (step.read == xSetupRequest) {
            // Its head counts the authorization's name and data.
            if (!readFully(client, 12, request))
                return;
            std::uint16_t name = 0;
            std::uint16_t data = 0;
            std::memcpy(&name, request.constData() + 6, 2);
            std::memcpy(&data, request.constData() + 8, 2);
            if (!readFully(client, padded(QByteArray(name, '\0')).size() + padded(QByteArray(data, '\0')).size(),
                           request))
                return;
        } else if (!readFully(client, step.read, request)) {
            return;
        }
        if (::send(client, step.send.constData(), std::size_t(step.send.size()), MSG_NOSIGNAL) != step.send.size())
            return;
    }
    if (script.hangsUp)
        return;
    char rest[256];
    while (::read(client, rest, sizeof rest) > 0) {
    }
}

// A display server at `name` (a path, or with `abstract` a name of the
// abstract namespace) for the row's one client, in a child of its own.
class FakeDisplay
{
public:
    FakeDisplay(const QByteArray &name, bool abstract, const Script &script)
    {
        sockaddr_un address{};
        socklen_t length = 0;
        if (!Platform::localSocketAddress(name, abstract, address, length))
            return;
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listening < 0)
            return;
        if (::bind(listening, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(listening, 4) != 0) {
            ::close(listening);
            return;
        }
        const pid_t parent = ::getpid();
        m_child = ::fork();
        if (m_child == 0) {
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent)
                serve(listening, script);
            ::_exit(0);
        }
        ::close(listening);
    }
    ~FakeDisplay()
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    FakeDisplay(const FakeDisplay &) = delete;
    FakeDisplay &operator=(const FakeDisplay &) = delete;

    bool isListening() const { return m_child > 0; }

private:
    pid_t m_child = -1;
};

// A display server at the abstract X socket of the first display number
// from 4800 on that nobody holds, as anyone may take one; its number.
std::unique_ptr<FakeDisplay> xDisplay(const Script &script, int &number)
{
    for (number = 4800; number < 5800; ++number) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        auto server = std::make_unique<FakeDisplay>(QByteArrayLiteral("/tmp/.X11-unix/X") + QByteArray::number(number),
                                                    true, script);
        if (server->isListening())
            return server;
    }
    return {};
}

// `bytes` as the last of a readable page whose next one is not: any read
// past their end is a crash.
class AgainstAnUnreadablePage
{
public:
    explicit AgainstAnUnreadablePage(const QByteArray &bytes)
        : m_page(qsizetype(::sysconf(_SC_PAGESIZE)))
    {
        void *mapped = ::mmap(nullptr, std::size_t(2 * m_page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED || bytes.size() > m_page)
            return;
        m_mapped = static_cast<char *>(mapped);
        ::mprotect(m_mapped + m_page, std::size_t(m_page), PROT_NONE);
        char *start = m_mapped + m_page - bytes.size();
        std::memcpy(start, bytes.constData(), std::size_t(bytes.size()));
        m_bytes = QByteArray::fromRawData(start, bytes.size());
    }
    ~AgainstAnUnreadablePage()
    {
        if (m_mapped)
            ::munmap(m_mapped, std::size_t(2 * m_page));
    }
    AgainstAnUnreadablePage(const AgainstAnUnreadablePage &) = delete;
    AgainstAnUnreadablePage &operator=(const AgainstAnUnreadablePage &) = delete;

    bool isPlaced() const { return m_mapped != nullptr; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    qsizetype m_page;
    char *m_mapped = nullptr;
    QByteArray m_bytes;
};

bool holdsAControl(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
               || c.category() == QChar::Separator_Paragraph;
    });
}

} // namespace

class TestGraphicalSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void xServerAnswers_data();
    void xServerAnswers();
    void compositorAnswers_data();
    void compositorAnswers();
    void namesSaidFitForATerminal_data();
    void namesSaidFitForATerminal();
    void setupReadWithinItsBytes_data();
    void setupReadWithinItsBytes();
    void outsideTextFitForATerminal_data();
    void outsideTextFitForATerminal();

private:
    QTemporaryDir m_folder;
};

void TestGraphicalSession::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // No authorization of the user's is sent to the servers here.
    qputenv("XAUTHORITY", QFile::encodeName(m_folder.filePath(QStringLiteral("no-authority"))));
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("platforms"))));
    // Where Qt would find a Wayland platform: one, never loaded.
    QFile plugin(m_folder.filePath(QStringLiteral("platforms/libqwayland-generic.so")));
    QVERIFY(plugin.open(QIODevice::WriteOnly));
}

// Each row an X server's answer and what the start makes of it: only an
// acceptance Qt's X11 platform and the X library take through, and an answer
// to a request, count as a display; a refusal is said in its words, fit for
// a terminal. "%1" is where the display is named.
void TestGraphicalSession::xServerAnswers_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("screen"); // after the display's number
    QTest::addColumn<QString>("said");   // empty: a display
    const auto accepting = [](const XSetup &setup) {
        return Script{{{xSetupRequest, xAcceptance(setup)}, {xRequest, xFocusReply()}}};
    };
    const auto refusing = [](const QByteArray &answer) { return Script{{{xSetupRequest, answer}}, true}; };
    const QString unsound = QStringLiteral("what answers at %1 is no X server");
    QTest::newRow("a sound setup, the request answered") << accepting({}) << QString() << QString();
    QTest::newRow("the second screen of two") << accepting({.screens = 2}) << ".1" << QString();
    QTest::newRow("refused") << refusing(xRefusal("Authorization required")) << QString()
                             << "the X server at %1 refused the connection: Authorization required";
    QTest::newRow("refused in escape sequences")
        << refusing(xRefusal("\x1b]0;owned-title\x07\x1b[2J\x1b[31mMaximum\tnumber of clients\r\nreached\x1b[0m\x7f"))
        << QString() << "the X server at %1 refused the connection: Maximum number of clients reached";
    QTest::newRow("refused in escape sequences alone")
        << refusing(xRefusal("\x1b[2J\x1b]2;title\x1b\\")) << QString() << "the X server at %1 refused the connection";
    QTest::newRow("asked to authenticate, at length")
        << refusing(xAuthenticate(QByteArray(256 * 1024 - 8, 'w'))) << QString()
        << "the X server at %1 refused the connection: " + QString(300, u'w') + QChar(0x2026);
    QTest::newRow("version 10") << accepting({.version = 10}) << QString() << unsound;
    QTest::newRow("no identifiers for windows") << accepting({.idMask = 0}) << QString() << unsound;
    QTest::newRow("a screen past its screens") << accepting({}) << ".1" << unsound;
    QTest::newRow("no root visual among the visuals") << accepting({.rootVisualListed = false}) << QString()
                                                      << unsound;
    QTest::newRow("the depths ending before the answer") << accepting({.depthsBeyond = -1}) << QString() << unsound;
    QTest::newRow("bytes after the lists") << accepting({.trailing = 4}) << QString() << unsound;
    QTest::newRow("the depths counted past the answer") << accepting({.depthsBeyond = 1}) << QString() << unsound;
    QTest::newRow("the visuals counted past the answer")
        << accepting({.visualsBeyond = 0xfffd}) << QString() << unsound;
    QTest::newRow("the setup accepted, the request never answered")
        << Script{{{xSetupRequest, xAcceptance({})}}} << QString() << "the X server at %1 did not answer within 5 s";
    QTest::newRow("the setup accepted, a hang-up at the request")
        << Script{{{xSetupRequest, xAcceptance({})}, {xRequest, {}}}, true} << QString() << unsound;
    QTest::newRow("a hang-up at the setup") << Script{{{xSetupRequest, {}}}, true} << QString()
                                            << "no X server answers at %1";
}

void TestGraphicalSession::xServerAnswers()
{
    QFETCH(Script, script);
    QFETCH(QString, screen);
    QFETCH(QString, said);
    int number = 0;
    const std::unique_ptr<FakeDisplay> server = xDisplay(script, number);
    QVERIFY(server);
    const QString display = QStringLiteral(":%1").arg(number) + screen;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    const QString missing = Platform::graphicalSessionMissing({QStringLiteral("tavrin")}, environment);
    QCOMPARE(missing, said.isEmpty() ? QString() : said.arg("DISPLAY=" + display));
}

// Each row what a compositor sends after the client's round trip, and what
// the start makes of it: only the callback's done, in a stream the client
// library takes, counts as a compositor.
void TestGraphicalSession::compositorAnswers_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("said");
    const auto sending = [](const QByteArray &messages) { return Script{{{waylandSync, messages}}}; };
    const QString unsound = QStringLiteral("what answers at %1 is no Wayland compositor");
    const QString absent = QStringLiteral("no Wayland compositor answers at %1");
    QTest::newRow("the callback's done") << sending(done) << QString();
    QTest::newRow("the done and a hang-up") << Script{{{waylandSync, done}}, true} << QString();
    QTest::newRow("other objects' messages first")
        << sending(waylandMessage(1, 1, field<std::uint32_t>(5)) + otherMessage(40) + done) << QString();
    QTest::newRow("a message of 4096 bytes first") << sending(otherMessage(4096) + done) << QString();
    QTest::newRow("messages over several reads first")
        << sending(otherMessage(3000) + otherMessage(3000) + otherMessage(3000) + done) << QString();
    QTest::newRow("a done of 16 bytes") << sending(waylandMessage(2, 0, field<std::uint64_t>(7))) << unsound;
    QTest::newRow("an event the callback has not") << sending(waylandMessage(2, 1, field<std::uint32_t>(7)))
                                                   << unsound;
    QTest::newRow("the display's error before the done")
        << sending(waylandError("invalid object 2") + done) << unsound;
    QTest::newRow("a message of 4100 bytes first") << sending(otherMessage(4100) + done) << unsound;
    QTest::newRow("a message shorter than its head") << sending(field<std::uint32_t>(2) + field<std::uint32_t>(4 << 16))
                                                     << unsound;
    QTest::newRow("a hang-up after the sync") << Script{{{waylandSync, {}}}, true} << absent;
    QTest::newRow("a hang-up within the done") << Script{{{waylandSync, done.left(8)}}, true} << absent;
}

void TestGraphicalSession::compositorAnswers()
{
    QFETCH(Script, script);
    QFETCH(QString, said);
    const QString name = QStringLiteral("wayland-test");
    QFile::remove(m_folder.filePath(name));
    const FakeDisplay server(QFile::encodeName(m_folder.filePath(name)), false, script);
    QVERIFY(server.isListening());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"), m_folder.filePath(QStringLiteral("platforms")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), name);
    const QString missing = Platform::graphicalSessionMissing({QStringLiteral("tavrin")}, environment);
    QFile::remove(m_folder.filePath(name));
    QCOMPARE(missing, said.isEmpty() ? QString() : said.arg("WAYLAND_DISPLAY=" + name));
}

// The names the environment gives are said as a terminal may show them.
void TestGraphicalSession::namesSaidFitForATerminal_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("said");
    QTest::newRow("DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:1\x1b]0;title\x07\x1b[2J"}
                             << "no X server answers at DISPLAY=:1";
    QTest::newRow("WAYLAND_DISPLAY") << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=none\x1b[31m\xc2\x9b" "1m"}
                                     << "no Wayland compositor answers at WAYLAND_DISPLAY=none";
    QTest::newRow("the platform") << QStringList{"QT_QPA_PLATFORM=wayland-\x1b[2Jnone"}
                                  << "Qt's wayland-none platform is not installed";
}

void TestGraphicalSession::namesSaidFitForATerminal()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, said);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"), m_folder.filePath(QStringLiteral("platforms")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    for (const QString &variable : std::as_const(variables))
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QCOMPARE(Platform::graphicalSessionMissing({QStringLiteral("tavrin")}, environment), said);
}

// The setup's reader keeps within the answer's bytes, whatever its lists
// count: placed against an unreadable page, a read past them ends the test.
void TestGraphicalSession::setupReadWithinItsBytes_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<bool>("sound");
    QTest::newRow("sound") << xAcceptance({}) << true;
    QTest::newRow("the depths counted past the answer") << xAcceptance({.depthsBeyond = 1}) << false;
    QTest::newRow("the depths counted past the answer, many") << xAcceptance({.depthsBeyond = 200}) << false;
    // Without the root visual every visual is read.
    QTest::newRow("the visuals counted past the answer")
        << xAcceptance({.rootVisualListed = false, .visualsBeyond = 1}) << false;
    QTest::newRow("the visuals counted past the answer, many")
        << xAcceptance({.rootVisualListed = false, .visualsBeyond = 0xfffd}) << false;
    QTest::newRow("the screens counted past the answer") << xAcceptance({.screens = 1}).replace(28, 1, "\x09") << false;
    QTest::newRow("the head alone") << xAcceptance({}).left(8) << false;
}

void TestGraphicalSession::setupReadWithinItsBytes()
{
    QFETCH(QByteArray, setup);
    QFETCH(bool, sound);
    const AgainstAnUnreadablePage placed(setup);
    QVERIFY(placed.isPlaced());
    QCOMPARE(Platform::soundXSetup(placed.bytes(), 0), sound);
}

void TestGraphicalSession::outsideTextFitForATerminal_data()
{
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Authorization required" << "Authorization required";
    QTest::newRow("a title, a clear and colours")
        << "\x1b]0;owned-title\x07\x1b[2J\x1b[31mrefused\x1b[0m" << "refused";
    QTest::newRow("a string ended by ST") << "a\x1bPq#0;2;0;0;0\x1b\\b" << "ab";
    QTest::newRow("a string ended by another sequence") << "a\x1b]8;;x\x1b[1mb" << "ab";
    QTest::newRow("a string never ended") << "words \x1b]0;and the rest" << "words";
    QTest::newRow("a charset and a reset") << "a\x1b(Bb\x1b" "c" << "ab";
    QTest::newRow("controls of C1") << QString::fromUtf16(u"a\u009b2Jb\u009d0;t\u0007c\u0085d") << "abcd";
    QTest::newRow("a sequence cut by a control") << "a\x1b[3\x08" "1mb" << "a1mb";
    QTest::newRow("lines, tabs, DEL, BEL and NUL")
        << QStringLiteral("one\r\ntwo\tthree\x7f\x07") + QChar(0) + "four" << "one two threefour";
    QTest::newRow("line separators and overrides") << QString::fromUtf16(u"a\u2028b\u202ec\u2066d") << "abcd";
    QTest::newRow("a lone ESC at the end") << "end\x1b" << "end";
    QTest::newRow("at the bound") << QString(300, u'a') << QString(300, u'a');
    QTest::newRow("past the bound") << QString(301, u'a') << QString(300, u'a') + QChar(0x2026);
    QTest::newRow("past the bound in controls alone") << QString(300, u'a') + QString(500, u'\x1b') << QString(300, u'a');
    QTest::newRow("a character not cut at the bound")
        << QString(299, u'a') + QString::fromUtf16(u"e\u0301z") << QString(299, u'a') + QChar(0x2026);
}

// What a display server or the environment says reaches the terminal
// without a control character, bounded.
void TestGraphicalSession::outsideTextFitForATerminal()
{
    QFETCH(QString, outside);
    QFETCH(QString, shown);
    const QString text = Platform::terminalText(outside);
    QCOMPARE(text, shown);
    QVERIFY(!holdsAControl(text));
}

QTEST_GUILESS_MAIN(TestGraphicalSession)
#include "tst_graphical_session.moc"
