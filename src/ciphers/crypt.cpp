/*
 * Enciphers byte strings with a password in two rounds, each an Embaralhar shuffle followed by
 * adding a FluxoChave key stream with wraparound; deciphering runs the inverse steps in reverse
 * order. Encode and Decode turn texts into bytes with protocolo::codificar, apply the byte
 * functions, and turn the result back with protocolo::decodificar.
 */
#include "ciphers/crypt.h"

#include "ciphers/chave.h"
#include "ciphers/fluxochave.h"
#include "core/protocolo/codificacao.h"

namespace marapa::cifras {

namespace {

constexpr char CodigoComplemento = 24; // completes a one-byte key

// FluxoChave needs at least two key bytes, so a one-byte password gets CodigoComplemento appended;
// longer keys pass unchanged.
QByteArray ChaveCompleta(const QByteArray &senha)
{
    return senha.size() == 1 ? senha + CodigoComplemento : senha;
}

void PassoCifrar(QByteArray &texto, const QByteArray &chave, int volta, bool evoluir)
{
    FluxoChave fluxo(chave, evoluir);
    for (char &c : texto) {
        int v = static_cast<quint8>(c) + fluxo.Proximo();
        // In text mode (volta 255), byte 200 plus key 100 gives 300 − 255 = 45, and PassoDecifrar
        // takes 45 − 100 = −55 back up to 200.
        if (v > 255)
            v -= volta;
        c = static_cast<char>(v);
    }
}

void PassoDecifrar(QByteArray &texto, const QByteArray &chave, int volta, bool evoluir)
{
    FluxoChave fluxo(chave, evoluir);
    for (char &c : texto) {
        int v = static_cast<quint8>(c) - fluxo.Proximo();
        if (v < 0)
            v += volta;
        c = static_cast<char>(v);
    }
}

} // namespace

Crypt::Crypt(plataforma::Dialogos *dialogos) : m_dialogos(dialogos) {}

QByteArray Crypt::Cifrar(const QByteArray &txt, const QByteArray &senha, bool Bin,
                         bool EvoluirSenha)
{
    if (senha.isEmpty())
        return txt;
    const QByteArray chave = ChaveCompleta(senha);
    // The shuffle count grows with the key: a 5-byte key gives 2, and a padded one-byte key gives
    // 1.
    const int vezes = chave.size() / 2;
    const int volta = Bin ? 256 : 255;
    QByteArray texto = Embaralhar(txt, vezes);
    PassoCifrar(texto, chave, volta, EvoluirSenha);
    texto = Embaralhar(texto, vezes);
    PassoCifrar(texto, chave, volta, EvoluirSenha);
    return texto;
}

QByteArray Crypt::Decifrar(const QByteArray &txt, const QByteArray &senha, bool Bin,
                           bool EvoluirSenha)
{
    if (senha.isEmpty())
        return txt;
    const QByteArray chave = ChaveCompleta(senha);
    const int vezes = chave.size() / 2;
    const int volta = Bin ? 256 : 255;
    // Undoes Cifrar from its last step back: stream, unshuffle, stream, unshuffle.
    QByteArray texto = txt;
    PassoDecifrar(texto, chave, volta, EvoluirSenha);
    texto = Desembaralhar(texto, vezes);
    PassoDecifrar(texto, chave, volta, EvoluirSenha);
    return Desembaralhar(texto, vezes);
}

QString Crypt::Encode(const QString &txt, const QString &senha, bool, bool Bin,
                      bool EvoluirSenha) const
{
    return protocolo::decodificar(
        Cifrar(protocolo::codificar(txt), protocolo::codificar(senha), Bin, EvoluirSenha));
}

QString Crypt::Decode(const QString &txt, const QString &senha, bool, bool Bin,
                      bool EvoluirSenha) const
{
    return protocolo::decodificar(
        Decifrar(protocolo::codificar(txt), protocolo::codificar(senha), Bin, EvoluirSenha));
}

} // namespace marapa::cifras
