#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QSettings;

namespace marapa::plataforma {

/// The per-user settings store: sections of keys, every value a text.
///
/// Keys may be nicknames, so "/", "\" and "%" are escaped on the way in and restored on the
/// way out; every key read back equals the key written.
class Configuracoes
{
public:
    /// The user's store (organisation and application "Marapa").
    Configuracoes();
    /// A store in the given INI file (tests, portable installs).
    explicit Configuracoes(const QString &arquivoIni);
    ~Configuracoes();
    Configuracoes(const Configuracoes &) = delete;
    Configuracoes &operator=(const Configuracoes &) = delete;

    QString ler(const QString &secao, const QString &chave, const QString &padrao = {}) const;
    /// A boolean option: true exactly when the value reads as the number 1.
    bool lerBooleano(const QString &secao, const QString &chave, bool padrao) const;
    void gravar(const QString &secao, const QString &chave, const QString &valor);
    void gravarBooleano(const QString &secao, const QString &chave, bool valor);
    void apagar(const QString &secao, const QString &chave);
    bool existe(const QString &secao, const QString &chave) const;
    /// Every key of a section with its value.
    QList<QPair<QString, QString>> lerSecao(const QString &secao) const;
    /// Writes pending changes to disk.
    void sincronizar();
    /// Changes with every write or removal through this store: what is built from its values
    /// can be kept until this changes.
    quint64 versao() const { return m_versao; }

    static QString escaparChave(const QString &chave);
    static QString restaurarChave(const QString &chave);

private:
    QString caminho(const QString &secao, const QString &chave) const;
    std::unique_ptr<QSettings> m_settings;
    quint64 m_versao = 0;
};

} // namespace marapa::plataforma
