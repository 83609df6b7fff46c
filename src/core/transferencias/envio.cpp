/*
 * Reads a file in slices of kCarga bytes and wraps each slice in a frame for the wire. abrir
 * resets the position and the size. proximoFragmento seeks to the count of bytes already sent, so
 * a slice cut short by tamanhoDaCarga is read again from its cut point on the next call.
 */
#include "core/transferencias/envio.h"

#include <algorithm>

namespace marapa::transferencias {

const QByteArray Envio::kPrefixo = QByteArrayLiteral("aZ");
const QByteArray Envio::kTerminador = QByteArrayLiteral("\n\n\n\x1a\x1a\x1a");

qsizetype Envio::tamanhoDaCarga(QByteArrayView fatia)
{
    const QByteArrayView carga = fatia.first(std::min(fatia.size(), kCarga));
    const qsizetype dentro = carga.indexOf(QByteArrayView(kTerminador));
    // The terminator cannot overlap itself, so only a whole copy inside the payload matters.
    return dentro >= 0 ? dentro + kTerminador.size() - 1 : carga.size();
}

bool Envio::abrir(const QString &caminho)
{
    m_arquivo.close();
    m_arquivo.setFileName(caminho);
    m_lidos = 0;
    m_tamanho = 0;
    if (!m_arquivo.open(QIODevice::ReadOnly))
        return false;
    m_tamanho = m_arquivo.size();
    return true;
}

QByteArray Envio::proximoFragmento()
{
    if (!m_arquivo.isOpen() || terminou() || !m_arquivo.seek(m_lidos))
        return {};
    const QByteArray fatia = m_arquivo.read(kCarga);
    if (fatia.isEmpty())
        return {};
    const qsizetype carga = tamanhoDaCarga(fatia);
    m_lidos += carga;
    QByteArray quadro;
    quadro.reserve(kPrefixo.size() + carga + kTerminador.size());
    quadro.append(kPrefixo).append(fatia.constData(), carga).append(kTerminador);
    return quadro;
}

} // namespace marapa::transferencias
