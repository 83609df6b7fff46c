#!/usr/bin/python3
"""An extra program driving a running client over the session bus.

Starts the local server and the client (with its message boxes answered from the command
line), logs in, and checks what an extra program sees through org.marapa.Compartilhar.
Run under a private bus: dbus-run-session -- e2e_extensao.py --cliente X --servidor Y
"""
import argparse
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import dbus

SERVICO = "org.marapa.Marapa"
CAMINHO = "/Compartilhar"
INTERFACE = "org.marapa.Compartilhar"
SENHA = "segredo1"

ARGS = None


def esperar(condicao, limite=20.0, passo=0.05):
    fim = time.monotonic() + limite
    while time.monotonic() < fim:
        valor = condicao()
        if valor:
            return valor
        time.sleep(passo)
    return condicao()


class Servidor:
    """marapa-servidor on free loopback ports, with its test control."""

    def __init__(self, dados):
        self.processo = subprocess.Popen(
            [ARGS.servidor, "--porta", "0", "--controle", "0", "--dados", dados,
             "--senha-rapida"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.porta = self.controle = None
        while self.porta is None or self.controle is None:
            linha = self.processo.stdout.readline()
            if not linha:
                raise RuntimeError("the server did not start")
            nome, _, valor = linha.strip().partition(" ")
            if nome == "porta":
                self.porta = int(valor)
            elif nome == "controle":
                self.controle = int(valor)

    def controlar(self, pedido):
        with socket.create_connection(("127.0.0.1", self.controle), timeout=5) as s:
            s.sendall((pedido + "\n").encode("cp1252"))
            arquivo = s.makefile(encoding="cp1252", newline="\n")
            primeira = arquivo.readline().rstrip("\n")
            if not pedido.startswith("recebidas"):
                return [primeira]
            linhas = [primeira]
            while linhas[-1] not in ("fim", "") and not linhas[-1].startswith("erro"):
                linhas.append(arquivo.readline().rstrip("\n"))
            return linhas[:-1]

    def cadastrar(self, apelido, senha):
        with socket.create_connection(("127.0.0.1", self.porta), timeout=5) as s:
            s.sendall(f"# 1 4 2\nP 0\n$ + {apelido} :{senha}\n".encode("cp1252"))
            arquivo = s.makefile(encoding="cp1252", newline="\n")
            for linha in arquivo:
                if linha.startswith("$ ") or linha.startswith("E "):
                    return linha.strip() == f"$ {apelido}"
        return False

    def parar(self):
        self.processo.terminate()
        self.processo.wait(10)


class Cliente:
    """The client with folders and settings of its own, logged in from standard input."""

    def __init__(self, pasta, porta, respostas=""):
        self.pasta = pasta
        for sub in ("app", "tmp", "config"):
            os.makedirs(os.path.join(pasta, sub), exist_ok=True)
        with open(os.path.join(pasta, "app", "servidor.tqd"), "w") as f:
            f.write(f"127.0.0.1\n{porta}\n")
        ambiente = dict(os.environ, MARAPA_PASTA=os.path.join(pasta, "app"),
                        TEMP=os.path.join(pasta, "tmp"),
                        XDG_CONFIG_HOME=os.path.join(pasta, "config"),
                        QT_QPA_PLATFORM="offscreen")
        argumentos = [ARGS.cliente] + (["--respostas", respostas] if respostas else [])
        self.processo = subprocess.Popen(argumentos, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                         text=True, env=ambiente)
        self.caixas = []
        threading.Thread(target=self._ler_saida, daemon=True).start()

    def _ler_saida(self):
        for linha in self.processo.stdout:
            if linha.startswith("caixa: "):
                self.caixas.append(linha[len("caixa: "):].rstrip("\n"))

    def entrar(self, apelido, senha):
        self.processo.stdin.write(f"{apelido} {senha}\n")
        self.processo.stdin.flush()

    def configuracoes(self):
        caminho = os.path.join(self.pasta, "config", "Marapa", "Marapa.conf")
        with open(caminho, encoding="utf-8") as f:
            return f.read()

    def encerrar(self):
        if self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait(10)


def objeto_no_barramento():
    barramento = dbus.SessionBus()
    if not esperar(lambda: barramento.name_has_owner(SERVICO)):
        raise RuntimeError("the client did not publish " + SERVICO)
    return dbus.Interface(barramento.get_object(SERVICO, CAMINHO), INTERFACE)


class TstExtensaoPeloBarramento(unittest.TestCase):
    def setUp(self):
        self.temporaria = tempfile.TemporaryDirectory()
        self.servidor = Servidor(os.path.join(self.temporaria.name, "servidor"))
        self.assertTrue(self.servidor.cadastrar("zeca", SENHA))
        self.clientes = []

    def tearDown(self):
        for cliente in self.clientes:
            cliente.encerrar()
        if self.servidor.processo.poll() is None:
            self.servidor.parar()
        self.temporaria.cleanup()

    def iniciar_cliente(self, respostas=""):
        cliente = Cliente(os.path.join(self.temporaria.name, f"cliente{len(self.clientes)}"),
                          self.servidor.porta, respostas)
        self.clientes.append(cliente)
        return cliente, objeto_no_barramento()

    def ler_quando(self, objeto, nome, condicao):
        return esperar(lambda: (lambda v: v if condicao(v) else None)(objeto.Ler(nome)))

    def test_linhas_envio_assinantes_e_desligar(self):
        # The player answers the first shutdown question No, the second Yes.
        cliente, objeto = self.iniciar_cliente(respostas="7,6")
        self.assertEqual(objeto.versao(), "1.4.2")
        objeto.Compartilhar("teste", "zz")
        cliente.entrar("zeca", SENHA)
        self.assertEqual(self.ler_quando(objeto, "teste", bool), "registrar")

        # A line the client does not handle reaches the subscriber, and no box appears.
        self.assertEqual(self.servidor.controlar("injetar zeca :zz 1 2"), ["ok"])
        self.assertEqual(self.ler_quando(objeto, "teste", bool), "zz 1 2")
        self.assertEqual(objeto.Ler("teste"), "")
        antes = time.monotonic()
        self.assertIs(bool(objeto.Ler("ninguem")), False)
        self.assertIsInstance(objeto.Ler("ninguem"), dbus.Boolean)
        self.assertLess(time.monotonic() - antes, 2.0)

        # Lines sent through the client reach the server; a line feed is refused.
        objeto.CEnviar("M 1 :oi")
        with self.assertRaises(dbus.DBusException) as erro:
            objeto.CEnviar("M 1 :a\nM 1 :b")
        self.assertEqual(erro.exception.get_dbus_name(), "org.freedesktop.DBus.Error.InvalidArgs")
        objeto.CEnviar("M 1 :fim")
        recebidas = esperar(lambda: (lambda r: r if "> M 1 :fim" in r else None)(
            self.servidor.controlar("recebidas zeca")))
        self.assertIn("> M 1 :oi", recebidas)
        self.assertFalse([r for r in recebidas if r in ("> M 1 :a", "> M 1 :b")])

        # Two subscribers to one token: the first only, then the second once it left.
        objeto.Compartilhar("primeiro", "yy")
        objeto.Compartilhar("segundo", "yy")
        self.servidor.controlar("injetar zeca :yy 1")
        self.assertEqual(self.ler_quando(objeto, "primeiro", bool), "yy 1")
        self.assertEqual(objeto.Ler("segundo"), "")
        objeto.Descompartilhar("primeiro")
        self.servidor.controlar("injetar zeca :yy 2")
        self.assertEqual(self.ler_quando(objeto, "segundo", bool), "yy 2")
        self.assertIs(bool(objeto.Ler("primeiro")), False)
        self.assertFalse([c for c in cliente.caixas if c.startswith("Mensagem desconhecida")])

        # Shutting down: No keeps the client, Yes ends it after the reply.
        pergunta = ("Um componente ActiveX está requerindo o desligamento da Marapa. "
                    "Deseja desligá-lo?")
        objeto.Desligar()
        self.assertTrue(esperar(lambda: cliente.caixas.count(pergunta) == 1))
        self.assertIsNone(cliente.processo.poll())
        self.assertEqual(objeto.versao(), "1.4.2")
        objeto.Desligar()
        self.assertEqual(cliente.processo.wait(10), 0)
        self.assertTrue(esperar(lambda: cliente.caixas.count(pergunta) == 2))
        self.assertIn("zeca", cliente.configuracoes())

    def test_desconectar_quando_o_servidor_para(self):
        cliente, objeto = self.iniciar_cliente()
        objeto.Compartilhar("teste", "zz")
        cliente.entrar("zeca", SENHA)
        self.assertEqual(self.ler_quando(objeto, "teste", bool), "registrar")
        self.servidor.parar()
        self.assertEqual(self.ler_quando(objeto, "teste", bool), "desconectar")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cliente", required=True)
    parser.add_argument("--servidor", required=True)
    ARGS, resto = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + resto, verbosity=2)
