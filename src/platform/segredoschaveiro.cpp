/*
 * Carries out each secret-store request as a QtKeychain job under the service name, keyed by the
 * nickname, and the job deletes itself when done. The job's finished signal is connected with
 * contexto as receiver, so the answer is dropped if contexto is gone; otherwise it is turned into
 * the Estado or success flag the caller expects. Failures are logged under the marapa.segredos
 * category with only the job's error text.
 */
#include "platform/segredoschaveiro.h"

#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

namespace marapa::plataforma {

namespace {

Q_LOGGING_CATEGORY(lcSegredos, "marapa.segredos")

/// Prepares a job under our service, for one nickname, without any plain-file fallback.
template <typename Tarefa> Tarefa *novaTarefa(const QString &apelido, QObject *dono)
{
    auto *tarefa = new Tarefa(Segredos::servico(), dono);
    // Auto-delete frees the job after finished is emitted, so the handlers must not keep the job
    // pointer.
    tarefa->setAutoDelete(true);
    // With the fallback off, a missing keychain makes the job fail instead of storing the password
    // elsewhere.
    tarefa->setInsecureFallback(false);
    tarefa->setKey(apelido);
    return tarefa;
}

/// Notes a failure without the password (the job never holds it in its message).
void registrarFalha(const char *operacao, QKeychain::Job *tarefa)
{
    qCInfo(lcSegredos).noquote() << operacao << "failed:" << tarefa->errorString();
}

} // namespace

void SegredosChaveiro::ler(const QString &apelido, QObject *contexto, AoLer resposta)
{
    // The job's parent is this store, so jobs still running are destroyed with it.
    auto *tarefa = novaTarefa<QKeychain::ReadPasswordJob>(apelido, this);
    connect(tarefa, &QKeychain::Job::finished, contexto,
            [resposta = std::move(resposta)](QKeychain::Job *job) {
                switch (job->error()) {
                case QKeychain::NoError:
                    resposta(Estado::Ok,
                             static_cast<QKeychain::ReadPasswordJob *>(job)->textData());
                    return;
                // A missing entry is not a failure: it is reported as Ausente and is not logged.
                case QKeychain::EntryNotFound:
                    resposta(Estado::Ausente, QString());
                    return;
                default:
                    registrarFalha("read", job);
                    resposta(Estado::Indisponivel, QString());
                }
            });
    // The handler is connected before start, so even a job that finishes early reaches it.
    tarefa->start();
}

void SegredosChaveiro::gravar(const QString &apelido, const QString &senha, QObject *contexto,
                              AoConcluir resposta)
{
    auto *tarefa = novaTarefa<QKeychain::WritePasswordJob>(apelido, this);
    tarefa->setTextData(senha);
    connect(tarefa, &QKeychain::Job::finished, contexto,
            [resposta = std::move(resposta)](QKeychain::Job *job) {
                if (job->error() != QKeychain::NoError)
                    registrarFalha("write", job);
                resposta(job->error() == QKeychain::NoError);
            });
    tarefa->start();
}

void SegredosChaveiro::apagar(const QString &apelido, QObject *contexto, AoConcluir resposta)
{
    auto *tarefa = novaTarefa<QKeychain::DeletePasswordJob>(apelido, this);
    connect(tarefa, &QKeychain::Job::finished, contexto,
            [resposta = std::move(resposta)](QKeychain::Job *job) {
                const bool ok =
                    job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
                if (!ok)
                    registrarFalha("delete", job);
                resposta(ok);
            });
    tarefa->start();
}

} // namespace marapa::plataforma
