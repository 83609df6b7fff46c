/*
 * Holds the tips of the day, read one per non-blank line after protocolo::decodificar and
 * trimming. It picks one from a random fraction, or returns a fixed message naming the file when
 * the list is empty.
 */
#include "config/dicas.h"

#include "core/protocolo/codificacao.h"

#include <QFile>

namespace marapa::config {

const QString &Dicas::nomeArquivo()
{
    static const QString nome = QStringLiteral("ddd.txt");
    return nome;
}

Dicas Dicas::ler(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Dicas();
    QStringList dicas;
    while (!f.atEnd()) {
        const QString linha = protocolo::decodificar(f.readLine()).trimmed();
        if (!linha.isEmpty())
            dicas << linha;
    }
    return Dicas(dicas);
}

QString Dicas::escolher(double aleatorio) const
{
    if (m_dicas.isEmpty())
        return textoSemDicas();
    // Example with 5 tips: 0.99 gives int(4.95)+1 = 5, so index 4. qBound keeps 1.0 or more on the
    // last tip and negatives on the first.
    const qsizetype indice = static_cast<qsizetype>(m_dicas.size() * aleatorio) + 1;
    return m_dicas.at(qBound<qsizetype>(1, indice, m_dicas.size()) - 1);
}

QString Dicas::textoSemDicas()
{
    return QStringLiteral("Que o arquivo ") + nomeArquivo() +
           QStringLiteral(" de dicas não foi encontrado? ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Aguarde pela atualização do ") + nomeArquivo() +
           QStringLiteral(" que lhe será enviada pela internet.");
}

} // namespace marapa::config
