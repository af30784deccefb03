/*
 * Test doubles for the main window's start. AmbienteFalso answers the system queries from fields a
 * test may set. PassosContados wires each step of an unconnected PassosPrincipal to a lambda that
 * counts its calls or returns a field set beforehand.
 */
#pragma once

#include <QApplication>
#include <QString>

#include "logica/PassosPrincipal.h"
#include "plataforma/sistema/AmbienteSistema.h"

// The system as a test wants it.
class AmbienteFalso : public IAmbienteSistema {
 public:
  QString formatoDataCurta() const override { return formato; }
  double resolucaoLogica() const override { return resolucao; }

  QString formato = QStringLiteral("dd/MM/yyyy");
  double resolucao = 96;
};

// The main window's steps, unconnected, counting the calls a test looks at.
struct PassosContados {
  PassosPrincipal passos = PassosPrincipal::desligados();
  bool indiceVazio = true;
  bool falhaIndiceAoAbrir = false;
  bool fecharDeclaracao = true;
  int abreIndice = 0;
  int verificaBancos = 0;
  int fecharColecoes = 0;
  int copiaAutomatica = 0;
  int dialogoInicial = 0;
  int atualizaIndice = 0;

  // The lambdas capture this, so a copy would still count into the original; copying is therefore
  // deleted.
  PassosContados() {
    passos.abreIndice = [this] {
      ++abreIndice;
      // With falhaIndiceAoAbrir set, opening also marks the index failure, so a test can drive the
      // path of an index that fails.
      if (falhaIndiceAoAbrir) passos.defineFalhaBancoIndice(true);
    };
    passos.indiceVazio = [this] { return indiceVazio; };
    passos.verificaExistenciaBancos = [this](QWidget*) { ++verificaBancos; };
    passos.fecharDeclaracao = [this] { return fecharDeclaracao; };
    passos.fecharColecoes = [this] { ++fecharColecoes; };
    passos.gravaCopiaAutomatica = [this](QWidget*) { ++copiaAutomatica; };
    passos.dialogoInicial = [this](QWidget*) {
      ++dialogoInicial;
      // The initial dialog always reports false.
      return false;
    };
    passos.atualizaIndice = [this] { ++atualizaIndice; };
  }
  PassosContados(const PassosContados&) = delete;
  PassosContados& operator=(const PassosContados&) = delete;
};
