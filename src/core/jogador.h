#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace marapa::core {

/// The logged-in player's record, one per process. An empty Apelido means nobody is logged in.
struct Jogador
{
    QString Nome;
    QString Apelido;
    QString EMail;
    QString Homepage;
    QDate Nascimento;
    /// The player's points by room id (grown on demand).
    QVector<qint32> PontosSala;
    bool Operador = false;
    bool FotoAuto10 = true;
    bool FotoPessoal = true;
    bool ArmazenarFotos = false;
    QString ArquivoFoto;
    QString Senha;
    /// The object that asked for the current download or upload; null when idle.
    QPointer<QObject> AlvoTransferencia;
    bool Porcentagem = false;
    bool ArmazenarBanners = true;
    bool Masculino = true;
    bool MostrarEMail = false;
    QString Cidade;
    QString Estado;
    bool SalvarSenha = false;
    bool EsperarResposta = false;
    qint32 Notificacoes = 0;

    bool identificado() const { return !Apelido.isEmpty(); }
    qint32 pontosNaSala(int sala) const;
    void definirPontos(int sala, qint32 pontos);
};

} // namespace marapa::core
