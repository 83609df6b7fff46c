#!/usr/bin/env python3
"""Hostile clients against a real marapa-servidor, with the figures that show what they cost.

    bench/servidor/ataques.py [--servidor PATH] SCENARIO [...]

Scenarios (each starts its own server on a free port with a temporary data folder):

  conexoes     one address opens and holds connections as fast as it can (10,000 attempts)
               while a real player logs in from another address: the player's login times
  senhas       200 connections from one address guess a password, with the real hashing,
               while the owner logs in from another address and two other players chat:
               the owner's login times, the chat's round trips, the guesses answered
  inundacao    200 idle players in a room; one connection sends room entries and exits as
               fast as it can for 10 s: bytes in, bytes out (the fan-out factor), the chat
               round trips of two other players, who got dropped
  descritores  the server limited to 64 descriptors, 200 connections held from one address:
               the server's CPU time (from /proc) while it sits at the limit
  mesmo_endereco
               players behind one address: a loop guesses the owner's password from it (five
               guesses a connection, then a new one), with the real hashing, while the owner
               and a new player log in from the same address: their login times, the guesses
               answered
  espalhadas   2,000 connections that never log in, 8 from each of 250 addresses, each
               opened again every 30 s, with the default options: the owner's and a new
               player's login times at 5, 10, 20, 30 and 40 s

The attackers connect from 127.0.0.2 (espalhadas: 127.0.1.1 to 127.0.1.250) and the honest
players from 127.0.0.1 (Linux routes the whole 127.0.0.0/8 to loopback); in mesmo_endereco
everybody connects from 127.0.0.3. The server is this build's marapa-servidor unless --servidor
names another (an older build, to get the "before" figures); options that build does not know
are left out. Only the standard library is used.
"""

import argparse
import asyncio
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ATACANTE = "127.0.0.2"
HONESTO = "127.0.0.1"
AQUI = os.path.dirname(os.path.abspath(__file__))
SERVIDOR_PADRAO = os.path.join(AQUI, "..", "..", "build", "marapa-servidor")


# ---------------------------------------------------------------------------------------------
# The server


class Servidor:
    def __init__(self, executavel, opcoes, limite_descritores=None):
        self.executavel = executavel
        self.dados = tempfile.TemporaryDirectory(prefix="marapa-ataque-")
        ajuda = subprocess.run([executavel, "--help"], capture_output=True, text=True).stdout
        argumentos = [executavel, "--porta", "0", "--dados", self.dados.name]
        for nome, valor in opcoes:
            if nome not in ajuda:
                print(f"  (this server has no {nome}; left out)")
                continue
            argumentos += [nome] if valor is None else [nome, str(valor)]

        def limitar():
            if limite_descritores:
                resource.setrlimit(resource.RLIMIT_NOFILE,
                                   (limite_descritores, limite_descritores))

        self.processo = subprocess.Popen(argumentos, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, text=True,
                                         preexec_fn=limitar)
        linha = self.processo.stdout.readline()
        if not linha.startswith("porta "):
            raise SystemExit("the server did not start: " + linha)
        self.porta = int(linha.split()[1])

    def cpu_ticks(self):
        with open(f"/proc/{self.processo.pid}/stat") as f:
            campos = f.read().rsplit(")", 1)[1].split()
        return int(campos[11]) + int(campos[12])  # utime + stime

    def parar(self):
        self.processo.terminate()
        try:
            self.processo.wait(10)
        except subprocess.TimeoutExpired:
            self.processo.kill()
        self.dados.cleanup()


# ---------------------------------------------------------------------------------------------
# A protocol client


class Cliente:
    """One connection: sends lines, reads lines, answers keep-alives, counts bytes."""

    def __init__(self):
        self.so_contar = False  # once set, bytes are counted without being parsed
        self.leitor = None
        self.escritor = None
        self.recebidos = 0
        self.linhas = asyncio.Queue()
        self.fechado = asyncio.Event()
        self.tarefa = None

    async def conectar(self, porta, origem):
        self.leitor, self.escritor = await asyncio.open_connection(
            "127.0.0.1", porta, local_addr=(origem, 0))
        self.tarefa = asyncio.ensure_future(self._ler())

    async def _ler(self):
        try:
            while True:
                if self.so_contar:
                    dados = await self.leitor.read(65536)
                    if not dados:
                        break
                    self.recebidos += len(dados)
                    continue
                dados = await self.leitor.readline()
                if not dados:
                    break
                self.recebidos += len(dados)
                linha = dados.rstrip(b"\n").decode("cp1252", "replace")
                if linha.startswith("P "):
                    self.enviar(linha)
                    continue
                self.linhas.put_nowait(linha)
        except (ConnectionError, OSError):
            pass
        finally:
            self.fechado.set()

    def enviar(self, linha):
        if not self.escritor.is_closing():
            self.escritor.write(linha.encode("cp1252") + b"\n")

    async def esperar(self, *prefixos, prazo=30.0):
        fim = time.monotonic() + prazo
        while True:
            resta = fim - time.monotonic()
            if resta <= 0:
                return None
            try:
                linha = await asyncio.wait_for(self.linhas.get(), resta)
            except asyncio.TimeoutError:
                return None
            if any(linha.startswith(p) for p in prefixos):
                return linha

    async def entrar(self, porta, origem, apelido, senha, criar=False, prazo=60.0):
        await self.conectar(porta, origem)
        self.enviar("# 1 4 2")
        self.enviar("P 0")
        self.enviar(("$ + " if criar else "$ ") + apelido + " :" + senha)
        return await self.esperar("$ ", "E ", prazo=prazo)

    def fechar(self):
        if self.escritor and not self.escritor.is_closing():
            self.escritor.close()
        if self.tarefa:
            self.tarefa.cancel()


async def criar_conta(porta, apelido, senha="senha-boa", origem=HONESTO):
    c = Cliente()
    r = await c.entrar(porta, origem, apelido, senha, criar=True)
    c.fechar()
    if r != "$ " + apelido:
        raise SystemExit(f"could not create {apelido}: {r}")


async def tempo_de_login(porta, apelido, senha="senha-boa", prazo=60.0, origem=HONESTO,
                         criar=False):
    """Seconds from connecting to the login (or account creation) reply, or None when it
    failed or timed out."""
    inicio = time.monotonic()
    c = Cliente()
    try:
        r = await c.entrar(porta, origem, apelido, senha, criar=criar, prazo=prazo)
    except OSError:
        return None
    finally:
        c.fechar()
    return time.monotonic() - inicio if r and r.startswith("$ " + apelido) else None


class Adivinhacao:
    """Guesses the password of "dona" from one address, on connection after connection (each
    closed after `por_conexao` guesses, or when the server closes it), waiting `prazo` seconds
    for each answer; counts the answers."""

    def __init__(self, porta, origem, por_conexao=None, prazo=2.0):
        self.porta, self.origem = porta, origem
        self.por_conexao, self.prazo = por_conexao, prazo
        self.respondidas = 0
        self.parar = asyncio.Event()

    async def rodar(self, rotulo=""):
        n = 0
        while not self.parar.is_set():
            c = Cliente()
            try:
                await c.conectar(self.porta, self.origem)
                c.enviar("# 1 4 2")
                c.enviar("P 0")
                feitas = 0
                while not self.parar.is_set() and not c.fechado.is_set() \
                        and feitas != self.por_conexao:
                    n += 1
                    feitas += 1
                    c.enviar(f"$ dona :chute{rotulo}-{n}")
                    r = await c.esperar("$ ", "E ", prazo=self.prazo)
                    if r is not None:
                        self.respondidas += 1
                    elif c.fechado.is_set() or self.por_conexao:
                        break
            except OSError:
                await asyncio.sleep(0.05)
            finally:
                c.fechar()


class Conversa:
    """Two players in the chat room; one speaks every 200 ms, the round trip is measured."""

    def __init__(self):
        self.tempos = []
        self.perdidas = 0

    async def iniciar(self, porta):
        self.fala, self.ouve = Cliente(), Cliente()
        for c, nome in ((self.fala, "conversa_a"), (self.ouve, "conversa_b")):
            r = await c.entrar(porta, HONESTO, nome, "senha-boa", criar=True)
            if r is None or not r.startswith("$ "):
                raise SystemExit(f"{nome} could not log in: {r}")
            c.enviar("C 1")
            await c.esperar("C 1 ")

    async def rodar(self, segundos):
        fim = time.monotonic() + segundos
        n = 0
        while time.monotonic() < fim:
            n += 1
            inicio = time.monotonic()
            self.fala.enviar(f"M 1 :ola {n}")
            r = await self.fala.esperar(f"m conversa_a 1 :ola {n}", prazo=10)
            if r is None:
                self.perdidas += 1
            else:
                self.tempos.append(time.monotonic() - inicio)
            await asyncio.sleep(0.2)

    def resumo(self):
        if not self.tempos:
            return f"no chat line came back ({self.perdidas} lost)"
        t = sorted(self.tempos)
        return (f"chat round trip median {statistics.median(t) * 1000:.1f} ms, "
                f"p99 {t[int(len(t) * 0.99) - 1 if len(t) > 1 else 0] * 1000:.1f} ms, "
                f"max {t[-1] * 1000:.1f} ms over {len(t)} lines, {self.perdidas} lost")


def descrever(nome, tempos):
    ok = [t for t in tempos if t is not None]
    falhas = len(tempos) - len(ok)
    if not ok:
        return f"{nome}: all {len(tempos)} logins failed"
    return (f"{nome}: median {statistics.median(ok):.3f} s, max {max(ok):.3f} s "
            f"over {len(ok)} logins, {falhas} failed")


# ---------------------------------------------------------------------------------------------
# Scenarios


async def conexoes(executavel):
    servidor = Servidor(executavel, [("--senha-rapida", None)])
    try:
        await criar_conta(servidor.porta, "jogador_real")
        antes = [await tempo_de_login(servidor.porta, "jogador_real") for _ in range(3)]
        print(descrever("login with no attack", antes))

        abertas, recusadas = [], 0
        tentativas = 10000

        async def atacar():
            nonlocal recusadas
            for _ in range(tentativas):
                try:
                    abertas.append(await asyncio.open_connection(
                        "127.0.0.1", servidor.porta, local_addr=(ATACANTE, 0)))
                except OSError:
                    recusadas += 1
                await asyncio.sleep(0)

        ataque = asyncio.ensure_future(atacar())
        durante = []
        inicio = time.monotonic()
        while not ataque.done() or len(durante) < 5:
            durante.append(await tempo_de_login(servidor.porta, "jogador_real", prazo=20))
            await asyncio.sleep(0.2)
        await ataque
        print(f"attack: {tentativas} connections attempted in {time.monotonic() - inicio:.1f} s, "
              f"{recusadas} refused at connect time")
        print(descrever("login during the attack", durante))
        # A connection the server closed reads end-of-file.
        await asyncio.sleep(1)
        mantidas = sum(1 for r, _ in abertas if not r.at_eof())
        print(f"attacker connections the server still holds: {mantidas} of {len(abertas)}")
        for _, w in abertas:
            w.close()
    finally:
        servidor.parar()


async def senhas(executavel, segundos=20):
    servidor = Servidor(executavel, [])
    try:
        await criar_conta(servidor.porta, "dona")
        conversa = Conversa()
        await conversa.iniciar(servidor.porta)
        antes = [await tempo_de_login(servidor.porta, "dona") for _ in range(3)]
        print(descrever("owner's login with no attack", antes))
        await conversa.rodar(3)
        print("without attack: " + conversa.resumo())

        adivinhacao = Adivinhacao(servidor.porta, ATACANTE)
        conversa.tempos, conversa.perdidas = [], 0
        atacantes = [asyncio.ensure_future(adivinhacao.rodar(str(i))) for i in range(200)]
        await asyncio.sleep(2)
        inicio = time.monotonic()
        tarefa_conversa = asyncio.ensure_future(conversa.rodar(segundos))
        durante = []
        while time.monotonic() - inicio < segundos:
            durante.append(await tempo_de_login(servidor.porta, "dona", prazo=30))
            await asyncio.sleep(0.5)
        await tarefa_conversa
        adivinhacao.parar.set()
        await asyncio.gather(*atacantes, return_exceptions=True)
        decorrido = time.monotonic() - inicio + 2
        respondidas = adivinhacao.respondidas
        print(f"guesses answered: {respondidas} in {decorrido:.0f} s "
              f"({respondidas / decorrido:.1f}/s)")
        print(descrever("owner's login during the attack", durante))
        print("during the attack: " + conversa.resumo())
    finally:
        servidor.parar()


async def inundacao(executavel, ociosos=200, segundos=10):
    servidor = Servidor(executavel, [("--senha-rapida", None)])
    try:
        conversa = Conversa()
        await conversa.iniciar(servidor.porta)
        jogadores = []
        for i in range(ociosos):
            c = Cliente()
            r = await c.entrar(servidor.porta, HONESTO, f"ocioso{i}", "senha-boa", criar=True)
            if r is None or not r.startswith("$ "):
                raise SystemExit(f"idle player {i} could not log in: {r}")
            c.enviar("C 2")
            await c.esperar("C 2 ")
            # Idle players only count what they get (no keep-alive comes within the run).
            c.so_contar = True
            jogadores.append(c)
        await conversa.rodar(3)
        print("without flood: " + conversa.resumo())

        inundador = Cliente()
        r = await inundador.entrar(servidor.porta, ATACANTE, "inundador", "senha-boa", criar=True)
        if r is None or not r.startswith("$ "):
            raise SystemExit(f"the flooder could not log in: {r}")
        await asyncio.sleep(0.5)
        base = sum(c.recebidos for c in jogadores)
        conversa.tempos, conversa.perdidas = [], 0
        enviados = 0
        bloco = b"C 2\ns 2\n" * 512

        async def inundar():
            nonlocal enviados
            fim = time.monotonic() + segundos
            while time.monotonic() < fim and not inundador.fechado.is_set():
                inundador.escritor.write(bloco)
                try:
                    await asyncio.wait_for(inundador.escritor.drain(), 0.5)
                except asyncio.TimeoutError:
                    # Not taken: stop counting what the kernel did not accept.
                    enviados += len(bloco) - inundador.escritor.transport.get_write_buffer_size()
                    while time.monotonic() < fim and not inundador.fechado.is_set() \
                            and inundador.escritor.transport.get_write_buffer_size() > 0:
                        await asyncio.sleep(0.1)
                    continue
                except (ConnectionError, OSError):
                    break
                enviados += len(bloco)

        await asyncio.gather(inundar(), conversa.rodar(segundos))
        await asyncio.sleep(1)
        recebidos = sum(c.recebidos for c in jogadores) - base
        caidos = sum(1 for c in jogadores if c.fechado.is_set())
        resposta = None
        while not inundador.linhas.empty():
            linha = inundador.linhas.get_nowait()
            if linha.startswith("E "):
                resposta = linha
        print(f"flooder: {enviados / 1e6:.2f} MB written in {segundos} s; "
              f"{'dropped with ' + repr(resposta) if inundador.fechado.is_set() else 'still connected'}")
        print(f"{ociosos} idle players received {recebidos / 1e6:.2f} MB "
              f"(fan-out factor {recebidos / max(enviados, 1):.2f}x); "
              f"{caidos} of them were dropped")
        print("during the flood: " + conversa.resumo())
        for c in jogadores:
            c.fechar()
    finally:
        servidor.parar()


async def descritores(executavel, segundos=5):
    servidor = Servidor(executavel, [("--senha-rapida", None), ("--max-conexoes", 1000),
                                     ("--sem-login-por-endereco", 1000)], limite_descritores=64)
    try:
        async def abrir():
            try:
                return (await asyncio.wait_for(asyncio.open_connection(
                    "127.0.0.1", servidor.porta, local_addr=(ATACANTE, 0)), 3))[1]
            except (OSError, asyncio.TimeoutError):
                return None

        abertas = [w for w in await asyncio.gather(*(abrir() for _ in range(200))) if w]
        await asyncio.sleep(1)
        t0 = servidor.cpu_ticks()
        await asyncio.sleep(segundos)
        t1 = servidor.cpu_ticks()
        hz = os.sysconf("SC_CLK_TCK")
        print(f"{len(abertas)} connections opened against a 64-descriptor server; "
              f"server CPU over {segundos} s at the limit: {t1 - t0} ticks "
              f"({(t1 - t0) / hz / segundos * 100:.0f} % of a core)")
        for w in abertas:
            w.close()
        await asyncio.sleep(2)
        # Once descriptors are free again, the server takes players again.
        c = Cliente()
        try:
            r = await asyncio.wait_for(
                c.entrar(servidor.porta, HONESTO, "depois", "senha-boa", criar=True), 10)
        except (OSError, asyncio.TimeoutError):
            r = None
        c.fechar()
        print("after the attacker left, a new player's account creation: " +
              (repr(r) if r else "no answer within 10 s"))
    finally:
        servidor.parar()


class Novatos:
    """Each call creates the account of a player never seen before and times it."""

    def __init__(self, nome):
        self.nome = nome
        self.n = 0

    async def entrar(self, porta, origem=HONESTO, prazo=60.0):
        self.n += 1
        return await tempo_de_login(porta, f"{self.nome}{self.n}", origem=origem, criar=True,
                                    prazo=prazo)


def imprimir_logins(dona_antes, dona, novos_antes, novos):
    """The owner's and the new players' times without the attack and during it."""
    for nome, sem_ataque, durante in (("owner's login", dona_antes, dona),
                                      ("new player's account creation", novos_antes, novos)):
        print(descrever(f"{nome} without attack", sem_ataque))
        print("  " + descrever(f"{nome} during the attack", durante))


async def parar_ataque(parar, tarefas):
    parar.set()
    for t in tarefas:
        t.cancel()
    await asyncio.gather(*tarefas, return_exceptions=True)


async def mesmo_endereco(executavel, aquecimento=20, segundos=20):
    nat = "127.0.0.3"
    servidor = Servidor(executavel, [])
    try:
        await criar_conta(servidor.porta, "dona", origem=nat)
        novatos = Novatos("novato")
        dona_antes = [await tempo_de_login(servidor.porta, "dona", origem=nat) for _ in range(3)]
        novos_antes = [await novatos.entrar(servidor.porta, nat) for _ in range(3)]

        adivinhacao = Adivinhacao(servidor.porta, nat, por_conexao=5, prazo=120)
        inicio = time.monotonic()
        atacante = asyncio.ensure_future(adivinhacao.rodar())
        await asyncio.sleep(aquecimento)
        antes_de_medir = adivinhacao.respondidas
        dona, novos = [], []
        medicao = time.monotonic()
        while time.monotonic() - medicao < segundos:
            dona.append(await tempo_de_login(servidor.porta, "dona", origem=nat, prazo=40))
            novos.append(await novatos.entrar(servidor.porta, nat, prazo=40))
            await asyncio.sleep(1)
        await parar_ataque(adivinhacao.parar, [atacante])
        decorrido = time.monotonic() - inicio
        print(f"guesses answered: {adivinhacao.respondidas} in {decorrido:.0f} s "
              f"({antes_de_medir} in the first {aquecimento} s), all from {nat}")
        imprimir_logins(dona_antes, dona, novos_antes, novos)
    finally:
        servidor.parar()


async def espalhadas(executavel, por_endereco=8, enderecos=250, segundos=40):
    servidor = Servidor(executavel, [])
    try:
        await criar_conta(servidor.porta, "dona")
        novatos = Novatos("recem")
        dona_antes = [await tempo_de_login(servidor.porta, "dona") for _ in range(3)]
        novos_antes = [await novatos.entrar(servidor.porta) for _ in range(3)]

        parar = asyncio.Event()
        abertas = 0
        reaberturas = 0

        async def ocupar(origem):
            nonlocal abertas, reaberturas
            primeira = True
            while not parar.is_set():
                try:
                    leitor, escritor = await asyncio.wait_for(asyncio.open_connection(
                        "127.0.0.1", servidor.porta, local_addr=(origem, 0)), 10)
                except (OSError, asyncio.TimeoutError):
                    await asyncio.sleep(1)
                    continue
                aberta = time.monotonic()
                abertas += 1
                if not primeira:
                    reaberturas += 1
                primeira = False
                try:
                    # Held without a word until the server closes it, or 30 s.
                    await asyncio.wait_for(leitor.read(), 30)
                except (asyncio.TimeoutError, OSError):
                    pass
                finally:
                    abertas -= 1
                    escritor.close()
                # Opened again 30 s after the last time.
                await asyncio.sleep(max(0.0, aberta + 30 - time.monotonic()))

        origens = [f"127.0.1.{i}" for i in range(1, enderecos + 1)]
        atacantes = [asyncio.ensure_future(ocupar(o)) for o in origens for _ in range(por_endereco)]
        inicio = time.monotonic()
        marcas = [5, 10, 20] + list(range(30, segundos + 1, 10))
        dona, novos = [], []
        for marca in marcas:
            await asyncio.sleep(max(0, inicio + marca - time.monotonic()))
            t_dona = await tempo_de_login(servidor.porta, "dona", prazo=40)
            t_novo = await novatos.entrar(servidor.porta, prazo=40)
            dona.append(t_dona)
            novos.append(t_novo)
            def fmt(t):
                return "no login" if t is None else f"{t:.3f} s"
            print(f"  at {marca:3d} s: {abertas} attacker connections open; owner {fmt(t_dona)}, "
                  f"new player {fmt(t_novo)}", flush=True)
        await parar_ataque(parar, atacantes)
        print(f"attack: {por_endereco * enderecos} connections from {enderecos} addresses, "
              f"{reaberturas} reopened after the server closed them")
        imprimir_logins(dona_antes, dona, novos_antes, novos)
    finally:
        servidor.parar()


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--servidor", default=os.environ.get("MARAPA_SERVIDOR", SERVIDOR_PADRAO))
    p.add_argument("cenarios", nargs="+",
                   choices=["conexoes", "senhas", "inundacao", "descritores", "mesmo_endereco",
                            "espalhadas"])
    a = p.parse_args()
    suave, duro = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (duro, duro))
    for nome in a.cenarios:
        print(f"== {nome} ({os.path.abspath(a.servidor)})", flush=True)
        asyncio.run(globals()[nome](a.servidor))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
