/*
 * Forwards each service to the TTolv2014 window it was built with. Only the verification flag
 * keeps state of its own: a nesting count and the value of AcaoEmAndamento saved when the first
 * run began.
 */
#include "interface/ServicosJanelaPrincipal.h"

#include "interface/AcoesPrincipal.h"
#include "interface/TTolv2014.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/gui/GuardaEventos.h"

QWidget* ServicosJanelaPrincipal::Janela() { return &m_janela; }

TTolv& ServicosJanelaPrincipal::GetTolv() { return m_janela.GetTolv(); }

TColecaoTolv& ServicosJanelaPrincipal::GetColecaoTolv() { return m_janela.GetColecaoTolv(); }

bool ServicosJanelaPrincipal::DeclaracaoAberta() const { return m_janela.DeclaracaoAberta(); }

void ServicosJanelaPrincipal::IrParaPendencia(const QString& dono, const QString& objeto, int secao) {
  m_janela.IrParaPendencia(dono, objeto, secao);
}

// "Edição inválida" is the window's page refusal flag under another name; reading and setting go
// to the same flag.
bool ServicosJanelaPrincipal::EdicaoInvalida() const { return m_janela.RecusaPagina(); }

void ServicosJanelaPrincipal::DefineEdicaoInvalida(bool invalida) { m_janela.DefineRecusaPagina(invalida); }

void ServicosJanelaPrincipal::AtualizaMenus() { m_janela.atualizaMenus(); }

void ServicosJanelaPrincipal::Imprime(int tipoImpressao) {
  m_janela.Acoes().Imprime(tipoImpressao);
}

void ServicosJanelaPrincipal::VerificacaoEmExecucao(bool emExecucao) {
  if (emExecucao) {
    // Only the outermost run saves the flag, so nested runs just count. Example: true, true,
    // false, false saves AcaoEmAndamento on the first call, keeps it true throughout, and restores
    // the saved value on the second false.
    if (m_execucoes++ == 0) m_guardaAntes = AcaoEmAndamento;
    AcaoEmAndamento = true;
  } else if (m_execucoes > 0 && --m_execucoes == 0) {
    AcaoEmAndamento = m_guardaAntes;
  }
}
