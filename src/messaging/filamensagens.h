#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace marapa::mensagens {

/// One private message as it arrived: who sent it, the text as received and the local arrival
/// time, already written as "hh:mm:ss     dd/mm/yyyy".
struct MensagemRecebida
{
    QString remetente;
    QString texto;
    QString quando;
};

/// The unread private messages, oldest first. A message is gone once it has been shown.
///
/// Messages from an ignored sender are dropped on arrival; so are arrivals beyond kMaximo,
/// which keeps a flood from growing the queue without bound.
class FilaMensagens
{
public:
    static constexpr qsizetype kMaximo = 32767;

    enum class Chegada
    {
        Enfileirada,
        Ignorada,
        Cheia
    };

    /// Decides whether a sender's messages are dropped (the ignore list).
    void setIgnorado(std::function<bool(const QString &remetente)> ignorado)
    {
        m_ignorado = std::move(ignorado);
    }

    Chegada chegar(const QString &remetente, const QString &texto, const QDateTime &agora);
    /// Takes the oldest message out of the queue.
    std::optional<MensagemRecebida> proxima();

    qsizetype quantidade() const { return m_fila.size(); }
    bool vazia() const { return m_fila.isEmpty(); }

    /// "hh:mm:ss     dd/mm/yyyy" (five blanks between time and date).
    static QString formatarQuando(const QDateTime &momento);
    /// A carriage return alone separates the lines of a message; each gets a line feed after
    /// it so that the lines show.
    static QString comQuebras(const QString &texto);

private:
    QList<MensagemRecebida> m_fila;
    std::function<bool(const QString &)> m_ignorado;
};

} // namespace marapa::mensagens
