#!/usr/bin/python3
"""Prints the AT-SPI tree of a running program as a screen reader gets it: role, name and
description of every object that shows, the text of text objects and the cells of tables.

    arvore_atspi.py NOME_DO_PROGRAMA [--tudo]

Objects that are not showing are left out (with their children) unless --tudo is given.
"""
import sys

import pyatspi


def texto_de(obj):
    try:
        t = obj.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, t.characterCount)


def linha_de(obj, recuo):
    papel = obj.getRoleName()
    partes = [f"{'  ' * recuo}[{papel}]"]
    if obj.name:
        partes.append(repr(obj.name))
    if obj.description:
        partes.append(f"({obj.description})")
    estados = obj.getState()
    if estados.contains(pyatspi.STATE_FOCUSED):
        partes.append("*foco*")
    if estados.contains(pyatspi.STATE_SELECTED):
        partes.append("*selecionado*")
    return " ".join(partes)


def mostrar_tabela(obj, recuo):
    try:
        tabela = obj.queryTable()
    except NotImplementedError:
        return False
    linhas, colunas = tabela.nRows, tabela.nColumns
    cabecalho = [tabela.getColumnDescription(c) for c in range(colunas)]
    print(f"{'  ' * recuo}  {linhas} x {colunas}" +
          (f" colunas: {cabecalho}" if any(cabecalho) else ""))
    for l in range(linhas):
        celulas = []
        for c in range(colunas):
            celula = tabela.getAccessibleAt(l, c)
            nome = celula.name if celula else "?"
            if celula and celula.description:
                nome += f" ({celula.description})"
            celulas.append(nome)
        print(f"{'  ' * recuo}  | " + " | ".join(celulas))
    return True


def percorrer(obj, recuo, tudo):
    if obj is None:
        return
    estados = obj.getState()
    if not tudo and not estados.contains(pyatspi.STATE_SHOWING) and recuo > 1:
        return
    print(linha_de(obj, recuo))
    eh_tabela = mostrar_tabela(obj, recuo)
    texto = texto_de(obj)
    if texto and obj.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON):
        for linha in texto.split("\n"):
            print(f"{'  ' * recuo}  > {linha}")
    for i in range(obj.childCount):
        filho = obj.getChildAtIndex(i)
        # Cells were printed with their table.
        if eh_tabela and filho is not None and filho.getRole() == pyatspi.ROLE_TABLE_CELL:
            continue
        percorrer(filho, recuo + 1, tudo)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    nome = sys.argv[1]
    tudo = "--tudo" in sys.argv
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and nome in (app.name or ""):
            percorrer(app, 0, tudo)
            return 0
    print(f"nenhum programa chamado {nome} no barramento de acessibilidade", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
