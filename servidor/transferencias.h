#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

namespace marapa::servidor {

/// The one transfer a connection may have running.
struct Transferencia
{
    enum class Tipo
    {
        Download,
        Upload
    };
    Tipo tipo = Tipo::Download;
    std::unique_ptr<QIODevice> fonte; ///< download: what is being sent
    qint64 tamanho = 0;               ///< download: bytes announced; upload: bytes expected
    bool bandeira = false;            ///< upload: a team flag ("aI 5"), not a photo
    qint64 enviados = 0;              ///< download: bytes put in chunks so far
    QByteArray recebidos;             ///< upload: bytes received so far
};

/// Team flags for the transfers: uploaded with "aI 5 size" by a captain, served for
/// "aI 1 :team" (the name a photo request would name), deleted with "foto e".
class Bandeiras
{
public:
    virtual ~Bandeiras() = default;
    /// The error line refusing an upload of that size from the session, or empty.
    virtual QString recusa(const Sessao &sessao, qint64 tamanho) const = 0;
    virtual void gravar(const Sessao &sessao, const QByteArray &dados) = 0;
    virtual void apagar(const Sessao &sessao) = 0;
    /// The flag of the team with that key, or empty.
    virtual QByteArray bandeira(const QString &chave) const = 0;
};

/// File transfers over the connection: photo uploads ("foto -", "aI 0 size", chunks, "aF +"),
/// downloads of photos, banners, extras, sounds and images ("aI n :name" -> header, chunks
/// paced by "aR n", "aF "), "E iarq" for anything missing. One transfer per connection.
class Transferencias : public Modulo
{
public:
    explicit Transferencias(Contexto &contexto);
    void registrar(Despachante &despachante) override;
    /// Offers the extra applications: one "_ name" line per file in the extras folder.
    void jogadorEntrou(Sessao &sessao) override;
    /// A chunk the client sent (payload only).
    void fragmento(Sessao &sessao, const QByteArray &dados);

    /// The file `nome` in the data subfolder, or empty when it is missing or `nome` is not
    /// one plain path component, or when its real path (links resolved) is outside the folder.
    /// An exact name wins; otherwise the case is ignored.
    static QString localizar(const QString &pasta, const QString &nome);

    void setBandeiras(Bandeiras *bandeiras) { m_bandeiras = bandeiras; }

private:
    void pedir(Sessao &sessao, int tipo, const QString &nome);
    void iniciarDownload(Sessao &sessao, const QString &cabecalho, const QString &nome,
                         std::unique_ptr<QIODevice> fonte, qint64 tamanho);
    void confirmado(Sessao &sessao, qint64 bytes);
    void iniciarUpload(Sessao &sessao, qint64 tamanho, bool bandeira);
    void concluirUpload(Sessao &sessao);

    Contexto &m_ctx;
    Bandeiras *m_bandeiras = nullptr;
};

} // namespace marapa::servidor
