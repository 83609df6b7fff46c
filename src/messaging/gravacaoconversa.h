#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

namespace marapa::mensagens {

/// The recording of one direct chat: "Conversas Gravadas/<peer>.txt" in the application
/// folder, one file per peer that grows across conversations. The folder is private to the
/// user (0700) and so is the file (0600). The peer's nickname must be one plain path
/// component; anything else is refused before any file is touched.
class GravacaoConversa
{
public:
    static constexpr const char *kPasta = "Conversas Gravadas";

    enum class Abertura
    {
        Aberta,
        NomeInvalido,
        Falhou
    };

    explicit GravacaoConversa(QString pastaAplicacao) : m_pastaAplicacao(std::move(pastaAplicacao))
    {
    }

    /// Opens the peer's file for appending and writes the opening line
    /// "--- Iniciando LOG às hh:mm de dd/mm/yy".
    Abertura abrir(const QString &apelido, const QDateTime &agora);
    /// Appends one line; false when it could not be written.
    bool escrever(const QString &linha);
    /// Ends the recording with "--- Gravação interrompida" and an empty line.
    void interromper();
    /// Ends the recording with "--- Janela fechada" and an empty line.
    void fecharJanela();
    /// Closes the file without writing anything more.
    void fechar();

    bool gravando() const { return m_arquivo.isOpen(); }
    QString caminho(const QString &apelido) const;

private:
    void terminar(const QString &ultima);

    QString m_pastaAplicacao;
    QFile m_arquivo;
};

} // namespace marapa::mensagens
