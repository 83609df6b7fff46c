#pragma once

#include "extension/servicocompartilhar.h"
#include "extension/tabelacompartilhamento.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace marapa::core {
class Cliente;
class Login;
class Pastas;
} // namespace marapa::core

namespace marapa::extensao {

/// The extension interface of a running client: the sharing table, fed by the dispatcher's
/// unknown lines, the logins and the connection's closes, and the bus object `Compartilhar`
/// through which other programs of the same user poll it and send lines.
class Extensao : public QObject
{
    Q_OBJECT

public:
    static const QString kServico;
    static const QString kCaminho;

    /// `desligar` ends the program as its "Sair" does.
    Extensao(core::Cliente &cliente, core::Login &login, std::function<void()> desligar,
             QObject *parent = nullptr);
    ~Extensao() override;

    /// Puts the object on the bus under kServico and kCaminho. When the bus is missing or
    /// another client already owns the name, the client runs without it: one warning, false.
    bool publicar(QDBusConnection barramento = QDBusConnection::sessionBus());
    bool publicada() const { return m_barramento.has_value(); }

    TabelaCompartilhamento &tabela() { return m_tabela; }
    ServicoCompartilhar &servico() { return m_servico; }

    /// The programs of the `Extra` folder, full paths in the folder's name order.
    static QStringList programasExtras(const core::Pastas &pastas);

private:
    core::Cliente &m_cliente;
    TabelaCompartilhamento m_tabela;
    ServicoCompartilhar m_servico;
    std::optional<QDBusConnection> m_barramento;
};

} // namespace marapa::extensao
