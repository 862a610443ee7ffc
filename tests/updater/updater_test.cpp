// The table updater against a local SGS stand-in on 127.0.0.1: a good
// update, and the failures that must leave every file as it was (a
// malformed answer, a missing month, an HTTP error, no answer in time, a
// series that ends earlier than the table in place).
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <map>

#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "updater/sgs_downloader.h"
#include "updater/update_run.h"
#include "updater/updater_window.h"

namespace {

using revalor::IndexTable;

// The ways a served series can go wrong. A test files one under a series code in
// `SgsStandIn::faults`, and `answer` acts on it for each request for that code. The data rows of
// the failure test carry it as an int and cast it back.
enum class Fault { None, Malformed, MissingMonth, ServerError, NoAnswer };

// Serves every series the updater asks for from generated values that the
// table builder accepts: price indices 0,50 % a month, Selic 1,00 %, TR
// zero, a Selic target of 10 % (so savings interest is 0,5 % and the new
// savings return 0,5000 %). Monthly series run from 01/1994 to `lastMonth`.
class SgsStandIn : public QTcpServer {
public:
    // Read afresh for each request, so a test can move it between two updater runs to make the
    // series grow by a month or end earlier.
    QDate lastMonth{2020, 12, 1};
    // Keyed by series code; a code that is absent is answered normally, so one broken series can
    // be set among good ones.
    std::map<int, Fault> faults;
    int requests = 0;

    // Port 0 lets the system pick a free port, which `base` then puts in the URL handed to the
    // updater.
    SgsStandIn() { QVERIFY(listen(QHostAddress::LocalHost, 0)); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

protected:
    // Takes the connection straight from its descriptor, so it never enters the server's pending
    // queue. The socket is a child of the server and is destroyed with it.
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            buffer_[socket] += socket->readAll();
            // A request may arrive in several pieces. Bytes are gathered per socket until the
            // blank line that ends the headers; nothing is parsed before that.
            if (!buffer_[socket].contains("\r\n\r\n")) return;
            const QByteArray line = buffer_[socket].left(buffer_[socket].indexOf("\r\n"));
            buffer_.erase(socket);
            // The request line splits into method, target and version; item 1 is the target, with
            // path and query. The buffer entry has already been erased, so nothing of this request
            // is left for a later one.
            answer(socket, QUrl(QString::fromLatin1(line.split(' ').value(1))));
        });
    }

private:
    void answer(QTcpSocket* socket, const QUrl& url) {
        ++requests;
        // /dados/serie/bcdata.sgs.<code>/dados
        const QString series = url.path().section('/', 3, 3);
        // For /dados/serie/bcdata.sgs.188/dados, field 3 between slashes is "bcdata.sgs.188"
        // (field 0 is the empty text before the first slash), and its field 2 between dots is 188.
        const int code = series.section('.', 2, 2).toInt();
        const Fault fault = faults.count(code) ? faults.at(code) : Fault::None;
        // The socket stays open on purpose: closing it would give the client a connection error at
        // once instead of making it reach its time limit.
        if (fault == Fault::NoAnswer) return;  // accepted, never answered
        if (fault == Fault::ServerError) {
            reply(socket, "500 Internal Server Error", "<html><body>Erro interno</body></html>");
            return;
        }
        if (fault == Fault::Malformed) {
            // The status is a good 200 and the length matches the bytes sent, so only reading the
            // JSON can reveal that the second object is cut off.
            reply(socket, "200 OK", "[{\"data\":\"01/01/1994\",\"valor\":\"0.50\"},{\"data\":\"01/02/1994\"");
            return;
        }
        const QUrlQuery query(url);
        const QDate from = QDate::fromString(query.queryItemValue("dataInicial"), "dd/MM/yyyy");
        const QDate to = QDate::fromString(query.queryItemValue("dataFinal"), "dd/MM/yyyy");
        reply(socket, "200 OK", body(code, from, to, fault == Fault::MissingMonth));
    }

    // Builds the JSON array for one series. Only 432 and 195 look at the requested window; the
    // monthly series are sent whole, up to `lastMonth`. An empty list gives "[]".
    QByteArray body(int code, const QDate& from, const QDate& to, bool skipAMonth) const {
        QStringList items;
        auto add = [&items](const QDate& date, const char* value) {
            items << QStringLiteral("{\"data\":\"%1\",\"valor\":\"%2\"}")
                         .arg(date.toString("dd/MM/yyyy"), QString::fromLatin1(value));
        };
        if (code == 432) {  // daily target: one value at the start of each window
            add(from, "10.00");
        } else if (code == 195) {  // daily savings: every anniversary day 1 in the window
            // Only days inside the window are sent: a request for the whole of 2013 gets twelve
            // values, and one that ends before 01/06/2012 gets none.
            for (QDate d(2012, 6, 1); d <= lastMonth; d = d.addMonths(1))
                if (d >= from && d <= to) add(d, "0.5000");
        } else {
            const char* value = code == 4390 ? "1.00" : code == 7811 ? "0.0000" : code == 29543 ? "0.605306" : "0.50";
            // Series 29543 starts later than the others: with `lastMonth` at 12/2020 it has 5
            // values, against 324 for a series that starts in 01/1994.
            const QDate first = code == 29543 ? QDate(2020, 8, 1) : QDate(1994, 1, 1);
            // The month left out lies inside the series, so its first and last months stay right
            // and the gap shows only when the months between are checked. The failure rows expect
            // 03/2005 by name.
            for (QDate d = first; d <= lastMonth; d = d.addMonths(1))
                if (!(skipAMonth && d == QDate(2005, 3, 1))) add(d, value);
        }
        return "[" + items.join(',').toUtf8() + "]";
    }

    static void reply(QTcpSocket* socket, const char* status, const QByteArray& body) {
        // Content-Length counts the bytes of the UTF-8 body, not its characters.
        socket->write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written; `abort` here could cut the answer
        // short.
        socket->disconnectFromHost();
    }

    // Holds requests still incomplete; `incomingConnection` removes an entry as soon as its
    // headers are whole.
    std::map<QTcpSocket*, QByteArray> buffer_;
};

struct RunOutcome {
    // -1 stands for a run that did not end normally, which keeps it apart from the 0 and 1 that
    // the tests expect.
    int exitCode = -1;
    QString output;
};

// Runs "revalor-atualizador --texto" on a data folder while this process
// keeps serving the stand-in.
RunOutcome runUpdater(const SgsStandIn& server, const QString& dataFolder) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REVALOR_URL_SGS"), server.base());
    // Keeps the unanswered case short. The failure text quotes this limit as "0,7 s", so the two
    // must change together.
    env.insert(QStringLiteral("REVALOR_TEMPO_LIMITE_MS"), QStringLiteral("700"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(REVALOR_UPDATER_PROGRAM), {"--texto", "--pasta-dados", dataFolder});
    if (!finished.wait(120000)) {
        // After 120 s the process is killed and waited for, so that it is no longer running when
        // `process` is destroyed. The exit status is then a crash, reported as -1.
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Every file of a folder with its bytes.
std::map<QString, std::string> snapshot(const QString& folder) {
    // Names are the keys, so comparing two snapshots finds files added, removed or changed.
    // Subfolders and hidden files are not listed.
    std::map<QString, std::string> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = revalor::readFileBytes(QDir(folder).filePath(name).toStdString());
    return files;
}

IndexTable loadTable(const QString& folder, const QString& name) {
    IndexTable table;
    revalor::LoadFromFile(QDir(folder).filePath(name + ".tab").toStdString(), table);
    return table;
}

class UpdaterTest : public QObject {
    Q_OBJECT

private:
    // A data folder with a table and a catalogue entry of the user's own, and
    // a TJSP table (which the Central Bank does not publish).
    void prepareUserFiles(const QString& folder) {
        const std::filesystem::path dir = folder.toStdString();
        // The catalogue names only the user's own table. The TJSP file is left out of it, and the
        // good update is expected to add that name.
        revalor::writeTextLines(dir / "tabela.tab", {"Minha tabela"});
        revalor::writeFileAtomically(dir / "Minha tabela.tab", "percentual\t\r\n01/2000\t9,99\tR$\t\r\n");
        revalor::writeFileAtomically(dir / "Tabela Prática TJSP.tab", "moeda\t\r\n01/1988\t596,94\tCz$\t\r\n");
    }

private slots:
    // Three runs on one folder, each building on the files left by the one before: first download,
    // one month more, nothing new.
    void goodUpdateWritesTablesAndKeepsTheUsersOwn() {
        QTemporaryDir dir;
        prepareUserFiles(dir.path());
        const auto before = snapshot(dir.path());
        SgsStandIn server;

        const RunOutcome first = runUpdater(server, dir.path());
        QVERIFY2(first.exitCode == 0, qPrintable(first.output));
        QVERIFY(first.output.contains(QStringLiteral("INPC: atualizada (de 01/1994 a 12/2020)")));
        QVERIFY(first.output.contains(QStringLiteral("Tabela Prática TJSP: mantida")));
        QVERIFY(first.output.contains(QStringLiteral("Atualização concluída.")));

        const IndexTable inpc = loadTable(dir.path(), "INPC");
        QCOMPARE(inpc.kindText(), std::string("percentual"));
        QCOMPARE(inpc.firstMonth(), std::string("01/1994"));
        QCOMPARE(inpc.lastMonth(), std::string("12/2020"));
        const int july1994 = inpc.firstRowOf("07/1994");
        QCOMPARE(inpc.cell(1, july1994), std::string("0,50"));
        QCOMPARE(inpc.cell(2, july1994), std::string("R$"));
        QCOMPARE(inpc.cell(3, july1994), std::string("2750"));
        // The rows on both sides of the currency change are checked: 06/1994 is still in CR$,
        // while 07/1994 is in R$ and carries 2750, the number of cruzeiros reais that made one
        // real.
        QCOMPARE(inpc.cell(2, july1994 - 1), std::string("CR$"));
        for (const char* name : {"IPCA-E", "IPCA", "IGP-M", "IGP-DI", "Selic - tributos federais", "Selic capitalizada",
                                 "NCcivil", "JFacaocond1", "JFacaocond2", "JFbenprev", "JFindtrib", "JFdesapropri",
                                 "JFddirjcomp", "Taxa legal", "INPC e IPCA (Lei 14.905-2024)",
                                 "IPCA a partir de 09-2024 (Selic antes)", "TR", "JFservidor"})
            QVERIFY2(QFile::exists(QDir(dir.path()).filePath(QString::fromUtf8(name) + ".tab")), name);
        // A savings-interest month of a Justiça Federal table.
        const IndexTable jf = loadTable(dir.path(), "JFbenprev");
        QCOMPARE(jf.cell(1, jf.firstRowOf("06/2012")), std::string("0,5000"));
        const IndexTable servants = loadTable(dir.path(), "JFservidor");
        // Two neighbouring months pin the exact point where the rate falls from 1,0 to 0,5.
        QCOMPARE(servants.cell(1, servants.firstRowOf("07/2001")), std::string("1,0"));
        QCOMPARE(servants.cell(1, servants.firstRowOf("08/2001")), std::string("0,5"));
        QCOMPARE(servants.cell(1, servants.firstRowOf("06/2012")), std::string("0,5000"));
        const IndexTable tr = loadTable(dir.path(), "TR");
        QCOMPARE(tr.kindText(), std::string("acumulado"));
        QCOMPARE(tr.lastMonth(), std::string("12/2020"));
        QCOMPARE(tr.cell(1, tr.firstRowOf("07/1994")), std::string("0,0000"));

        // The user's table and the TJSP table are untouched; the catalogue
        // keeps the user's entry first and gains the official ones.
        const auto after = snapshot(dir.path());
        QCOMPARE(after.at("Minha tabela.tab"), before.at("Minha tabela.tab"));
        QCOMPARE(after.at(QStringLiteral("Tabela Prática TJSP.tab")), before.at(QStringLiteral("Tabela Prática TJSP.tab")));
        // The order matters as well as the names. Some tables whose files were checked above, such
        // as TR and NCcivil, are expected to stay out of the catalogue.
        QCOMPARE(revalor::readTextLines(QDir(dir.path()).filePath("tabela.tab").toStdString()),
                 (std::vector<std::string>{"Minha tabela", "INPC", "IPCA-E", "IPCA", "IGP-M", "IGP-DI",
                                           "Tabela Prática TJSP", "Selic - tributos federais",
                                           "INPC e IPCA (Lei 14.905-2024)",
                                           "IPCA a partir de 09-2024 (Selic antes)"}));

        // A month more: the tables grow, the catalogue stays as it is.
        server.lastMonth = QDate(2021, 1, 1);
        // Same folder as the first run, so this one meets tables that end in 12/2020 while the
        // server now goes to 01/2021.
        const RunOutcome second = runUpdater(server, dir.path());
        QVERIFY2(second.exitCode == 0, qPrintable(second.output));
        QCOMPARE(loadTable(dir.path(), "INPC").lastMonth(), std::string("01/2021"));
        QCOMPARE(snapshot(dir.path()).at("tabela.tab"), after.at("tabela.tab"));

        // Nothing new: nothing written.
        const auto current = snapshot(dir.path());
        const RunOutcome third = runUpdater(server, dir.path());
        QVERIFY2(third.exitCode == 0, qPrintable(third.output));
        QVERIFY(third.output.contains(QStringLiteral("INPC: já estava atualizada")));
        // Compares names and bytes, not file times.
        QVERIFY(snapshot(dir.path()) == current);
    }

    // Rows with a fault also offer 01/2021, one month past the tables in place. Without it the
    // healthy series would bring nothing new, and unchanged files would not show that one failure
    // holds back all the others.
    void failuresLeaveEveryFileAsItWas_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("lastMonth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("resposta malformada") << 188 << int(Fault::Malformed) << "2021-01"
                                             << "Resposta inválida do Banco Central para INPC (SGS 188): objeto malformado";
        QTest::newRow("mês faltando") << 433 << int(Fault::MissingMonth) << "2021-01"
                                      << "IPCA: FALHOU — faltam meses da série IPCA (SGS 433): 03/2005";
        QTest::newRow("mês faltando na TR") << 7811 << int(Fault::MissingMonth) << "2021-01"
                                            << "TR: FALHOU — faltam meses da série TR (SGS 7811): 03/2005";
        QTest::newRow("erro do servidor") << 189 << int(Fault::ServerError) << "2021-01"
                                          << "Série IGP-M (SGS 189): FALHOU — o servidor respondeu com o erro HTTP 500";
        QTest::newRow("sem resposta") << 190 << int(Fault::NoAnswer) << "2021-01"
                                      << "Série IGP-DI (SGS 190): FALHOU — o servidor não respondeu dentro do tempo limite (0,7 s)";
        // No series is at fault here (code 0); the data just stops at 11/2020, one month before
        // the tables written by the first, good run.
        QTest::newRow("série mais curta") << 0 << int(Fault::None) << "2020-11"
                                          << "INPC: FALHOU — o último mês da tabela nova (11/2020) é anterior ao da tabela atual (12/2020)";
    }

    // A good run first fills the folder, then the snapshot is taken, and only then is the server
    // changed. The second run therefore has complete tables that it could damage.
    void failuresLeaveEveryFileAsItWas() {
        QFETCH(int, code);
        QFETCH(int, fault);
        QFETCH(QString, lastMonth);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        prepareUserFiles(dir.path());
        SgsStandIn server;
        QCOMPARE(runUpdater(server, dir.path()).exitCode, 0);
        const auto before = snapshot(dir.path());

        // The format has no day, so Qt takes day 1: "2021-01" becomes 01/01/2021, matching the
        // first-of-month dates that `body` steps through.
        server.lastMonth = QDate::fromString(lastMonth, "yyyy-MM");
        if (code != 0) server.faults[code] = static_cast<Fault>(fault);
        const RunOutcome run = runUpdater(server, dir.path());
        // Exactly 1, not just any value but 0, so a crash or a killed process (-1) does not pass
        // as a reported failure.
        QVERIFY2(run.exitCode == 1, qPrintable(run.output));
        QVERIFY2(run.output.contains(expected), qPrintable(run.output));
        QVERIFY(run.output.contains(
            QStringLiteral("Nenhuma tabela foi alterada: a atualização falhou e as tabelas anteriores foram mantidas.")));
        QVERIFY(snapshot(dir.path()) == before);
    }

    // Connection failures reach the user in Portuguese, never in Qt's English.
    void networkFailuresInPortuguese() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // The port must be read before `close`, after which the server no longer reports it.
        const quint16 port = closed.serverPort();
        closed.close();  // nothing listens there any more: the connection is refused
        revalor::updater::SgsDownloader downloader(5000);
        QSignalSpy finished(&downloader, &revalor::updater::SgsDownloader::finished);
        downloader.start({revalor::SgsRequest{0, "http://127.0.0.1:" + std::to_string(port) + "/serie", "INPC"}});
        // The signal may already have come during `start`; waiting for another would then run out
        // the 10 s and fail.
        QVERIFY(finished.count() == 1 || finished.wait(10000));
        QCOMPARE(QString::fromStdString(downloader.answers().at(0).error),
                 QStringLiteral("falha na conexão com o servidor (o servidor 127.0.0.1 recusou a conexão)"));
        // The text for an unknown host is asked for directly, so the test needs no name lookup.
        QCOMPARE(QString::fromStdString(revalor::updater::networkErrorText(QNetworkReply::HostNotFoundError, "api.bcb.gov.br")),
                 QStringLiteral("servidor api.bcb.gov.br não encontrado; verifique a conexão com a Internet"));
    }

    // Runs the update inside this process, with the window attached, instead of through
    // `runUpdater`. Server, run and window share one event loop, turned by `finished.wait`.
    void windowShowsProgressResultsAndTheRestartButton() {
        QTemporaryDir dir;
        prepareUserFiles(dir.path());
        SgsStandIn server;
        revalor::updater::UpdateSettings settings;
        settings.base = server.base();
        settings.timeoutMs = 700;
        settings.dataFolder = dir.path().toStdString();
        // A fixed date gives the run the same settings on whatever day the test is executed.
        settings.today = revalor::Date::fromYmd(2026, 12, 15);
        revalor::updater::UpdateRun run(settings);
        // The button is only inspected, never clicked, so the program path need not exist.
        revalor::updater::UpdaterWindow window(run, QStringLiteral("/nonexistent/revalor-desktop"));
        window.show();
        // The widgets are found by object name; renaming one in the window makes `findChild`
        // return null here.
        auto* restart = window.findChild<QPushButton*>("abrirRevalor");
        QVERIFY(restart != nullptr);
        QVERIFY(!restart->isEnabled());
        QSignalSpy finished(&run, &revalor::updater::UpdateRun::finished);
        run.start();
        QVERIFY(finished.wait(60000));
        // The first argument of the signal tells whether the update succeeded.
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(restart->isEnabled());
        QCOMPARE(restart->text(), QStringLiteral("Abrir o Torvane Revalor"));
        auto* results = window.findChild<QListWidget*>("resultados");
        QVERIFY(!results->findItems(QStringLiteral("INPC: atualizada (de 01/1994 a 12/2020)"), Qt::MatchExactly).isEmpty());
        auto* bar = window.findChild<QProgressBar*>("progresso");
        // Compared with the bar's own maximum, so the test does not depend on how many steps a run
        // has.
        QCOMPARE(bar->value(), bar->maximum());
        // With the variable unset the path is empty and no picture is saved.
        const QString shot = qEnvironmentVariable("REVALOR_UPDATER_SCREENSHOT");
        if (!shot.isEmpty()) window.grab().save(shot);
    }
};

}  // namespace

// Supplies `main` and runs each private slot as a test, once per row where a matching `_data` slot
// exists. The .moc include below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(UpdaterTest)
#include "updater_test.moc"
