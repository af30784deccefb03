#pragma once

#include <QApplication>
#include <QStringList>

#include <functional>
#include <memory>

#include "InicioFalso.h"
#include "PaginaFalsa.h"
#include "controles/ExibicaoErros.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TTolv2014.h"
#include "logica/IndicePrincipal.h"
#include "nucleo/colecoes/TColecao.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/PastaProgramaTemp.h"

// A program folder with the shipped databases, the program's guard and the scripted message box,
// and the main window over the program's own index once a case shows it, every page of its
// container a fake one; all of it let go, connections closed, when the case ends.
class ComJanelaNoIndice {
 protected:
  ComJanelaNoIndice() {
    QApplication::setQuitOnLastWindowClosed(false);
    FalhasBanco::Limpa();
  }
  ~ComJanelaNoIndice() {
    m_janela.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_principal.FecharColecoes();
    TColecao::FechaConexoes();
    FalhasBanco::Limpa();
  }
  ComJanelaNoIndice(const ComJanelaNoIndice&) = delete;
  ComJanelaNoIndice& operator=(const ComJanelaNoIndice&) = delete;

  // The main window, shown; `registra` puts pages of the case's own on its container after the
  // fake ones.
  void MostraJanela(const std::function<void(TFrDeclaracao&)>& registra = {}) {
    PassosPrincipal passos;
    m_principal.SetMostraAviso(ExibeAviso);
    m_principal.Conecta(passos);
    passos.registraPaginas = [this, registra](TFrDeclaracao& conteiner) {
      RegistraPaginasFalsas(conteiner, m_diario);
      if (registra) registra(conteiner);
    };
    m_janela = std::make_unique<TTolv2014>(m_ambiente, passos);
    m_janela->show();
  }

  PastaProgramaTemp m_pasta{true};
  CaixaMensagemFalsa m_caixa;
  GuardaPrograma m_guarda;
  AmbienteFalso m_ambiente;
  IndicePrincipal m_principal;
  QStringList m_diario;
  std::unique_ptr<TTolv2014> m_janela;
};
