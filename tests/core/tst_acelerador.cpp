/*
 * Tests the send throttle against a fake clock: each case queues lines, moves the clock by hand
 * and checks which lines reached the writer, at what time and in what order. Lines that pass are
 * written at once, and the rest wait in a queue until a release call finds enough time has gone
 * by. The tests also cover the credit counter that falls with each tick, and the flush and discard
 * calls that empty the queue.
 */
#include "apoio/falsos.h"
#include "core/acelerador.h"

#include <QtTest>

using marapa::core::Acelerador;
using marapa::teste::RelogioFalso;

class TstAcelerador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duasLinhasPassamATerceiraEsperaTresSegundos();
    void ordemMantidaDuranteAEspera();
    void creditoCaiComOsTiques();
    void descarregarEDescartar();
};

namespace {
// Holds the fake clock, a log of writes and the throttle. The throttle is declared last so that
// the clock and the log it uses already exist when it is built. The writer lambda stores the
// clock's time with each line.
struct Bancada
{
    RelogioFalso relogio;
    QList<QPair<qint64, QByteArray>> escritos;
    Acelerador acelerador{relogio, [this](const QByteArray &b) { escritos.append({relogio.ms, b}); }};

    // The throttle is given no timer here, so moving the clock only takes effect through the
    // explicit release call.
    void avancar(qint64 ms)
    {
        relogio.ms += ms;
        acelerador.liberar();
    }
    QList<QByteArray> linhas() const
    {
        QList<QByteArray> l;
        for (const auto &e : escritos)
            l << e.second;
        return l;
    }
};
} // namespace

void TstAcelerador::duasLinhasPassamATerceiraEsperaTresSegundos()
{
    Bancada b;
    b.acelerador.enviar("A\n");
    b.acelerador.enviar("B\n");
    b.acelerador.enviar("C\n");
    QCOMPARE(b.linhas(), (QList<QByteArray>{"A\n", "B\n"}));
    QCOMPARE(b.acelerador.pendentes(), 1);
    b.avancar(2999);
    QCOMPARE(b.escritos.size(), 2);
    b.avancar(1);
    QCOMPARE(b.linhas(), (QList<QByteArray>{"A\n", "B\n", "C\n"}));
    // The third line goes out exactly 3000 ms after the first write, not 3000 ms after it was
    // queued.
    QCOMPARE(b.escritos.last().first, b.escritos.first().first + 3000);
    // The counter kept falling during the wait: the next line passes at once.
    b.acelerador.enviar("D\n");
    QCOMPARE(b.escritos.size(), 4);
}

void TstAcelerador::ordemMantidaDuranteAEspera()
{
    Bancada b;
    for (const char *l : {"1\n", "2\n", "3\n"})
        b.acelerador.enviar(l);
    b.relogio.ms += 100;
    // On its own, "4" would become due at 3100, but it stays behind "3" in the queue and cannot be
    // written first.
    b.acelerador.enviar("4\n"); // would wait until 3100; must not pass "3"
    b.relogio.ms += 2000;
    b.acelerador.liberar();
    QCOMPARE(b.escritos.size(), 2);
    b.avancar(900); // t = 3000: "3" goes
    QCOMPARE(b.linhas().last(), QByteArray("3\n"));
    b.avancar(100); // t = 3100: "4" goes
    QCOMPARE(b.linhas(), (QList<QByteArray>{"1\n", "2\n", "3\n", "4\n"}));
}

void TstAcelerador::creditoCaiComOsTiques()
{
    Bancada b;
    b.acelerador.enviar("A\n");
    b.acelerador.enviar("B\n");
    // Two lines bring the credit to 4, and each 300 ms that passes takes one off, so after 600 ms
    // the credit is 2 and "C" passes with nothing queued.
    QCOMPARE(b.acelerador.credito(), 4);
    b.relogio.ms += 299;
    QCOMPARE(b.acelerador.credito(), 4);
    b.relogio.ms += 1;
    QCOMPARE(b.acelerador.credito(), 3);
    // Two lines 600 ms apart keep passing: the pace the throttle allows.
    b.relogio.ms += 300;
    QCOMPARE(b.acelerador.credito(), 2);
    b.acelerador.enviar("C\n");
    QCOMPARE(b.acelerador.pendentes(), 0);
    b.relogio.ms += 10 * Acelerador::kTiqueMs;
    // Sending "C" raised the credit again, yet after ten ticks it reads 0, so the credit stops at
    // zero and never goes below it.
    QCOMPARE(b.acelerador.credito(), 0);
}

void TstAcelerador::descarregarEDescartar()
{
    Bancada b;
    for (const char *l : {"1\n", "2\n", "3\n", "4\n"})
        b.acelerador.enviar(l);
    QCOMPARE(b.acelerador.pendentes(), 2);
    // Flushing writes every queued line, whatever the credit is.
    b.acelerador.descarregar();
    QCOMPARE(b.linhas(), (QList<QByteArray>{"1\n", "2\n", "3\n", "4\n"}));
    b.acelerador.enviar("5\n");
    QCOMPARE(b.acelerador.pendentes(), 1);
    // Discarding drops the queue and sets the credit to 0, so "6" then goes out at once.
    b.acelerador.descartar();
    QCOMPARE(b.acelerador.pendentes(), 0);
    QCOMPARE(b.acelerador.credito(), 0);
    b.acelerador.enviar("6\n");
    QCOMPARE(b.linhas().last(), QByteArray("6\n"));
}

QTEST_GUILESS_MAIN(TstAcelerador)
#include "tst_acelerador.moc"
