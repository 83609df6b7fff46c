/*
 * Builds move-list text: a light move opens a numbered line, and a dark move fills the second
 * column of the last line.
 */
#include "boardgames/regras/listalances.h"

namespace marapa::regras {

void ListaLances::adicionar(Lado lado, const QString &entrada)
{
    // A dark move opens a line only on an empty list, giving "1. ...". Numbers come from the line
    // count, so two light moves in a row get two lines.
    if (lado == Lado::Claro || m_linhas.isEmpty()) {
        QString linha = QString::number(m_linhas.size() + 1) + QStringLiteral(". ");
        if (lado == Lado::Escuro) // a list that starts with the dark side's move
            linha += QStringLiteral("...");
        else {
            m_linhas.append(linha + entrada);
            return;
        }
        m_linhas.append(linha);
    }
    QString &ultima = m_linhas.last();
    // Chess pads to 13 characters without cutting a longer line, e.g. "1. e4" gets eight blanks
    // before the dark move.
    if (m_jogo == Jogo::Xadrez)
        ultima = ultima.leftJustified(13, QLatin1Char(' ')) + entrada;
    else
        ultima += QStringLiteral("   ") + entrada;
}

void ListaLances::acrescentar(const QString &texto)
{
    // With no lines yet the text is dropped.
    if (!m_linhas.isEmpty())
        m_linhas.last() += texto;
}

} // namespace marapa::regras
