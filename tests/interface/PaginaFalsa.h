/*
 * A test double for a declaration data-entry page. It writes each call it receives as "name:call"
 * into a diary shared by every page, shows an error when told to refuse being left, and counts
 * live instances in a static counter. RegistraPaginasFalsas installs one factory per page of a
 * container, each naming its page after a node code. PaginaFalsaDe casts a container's page back
 * to the fake, so tests can set its flags and read its context.
 */
#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "controles/TPaginaDeclaracao.h"
#include "interface/TFrDeclaracao.h"
#include "controles/CaixaMensagem.h"

// A data-entry page that writes every call it receives in a shared diary ("name:call"), can
// refuse to be left, and counts the pages alive.
class PaginaFalsa : public TPaginaDeclaracao {
 public:
  // The diary is held by reference and written to even by the destructor, so it must outlive every
  // page.
  PaginaFalsa(QWidget* pai, const QString& nome, QStringList& diario)
      : TPaginaDeclaracao(pai), m_diario(diario) {
    setObjectName(nome);
    campo = new QLineEdit(this);
    campo->setObjectName(nome + QStringLiteral("Campo"));
    (new QVBoxLayout(this))->addWidget(campo);
    // Paired with the decrement in the destructor, so vivas() is the number of pages not yet
    // destroyed.
    ++vivas();
  }
  ~PaginaFalsa() override {
    --vivas();
    anota(QStringLiteral("destruida"));
  }

  void Inicializa(const TContextoPagina& c) override {
    contexto = c;
    anota(QStringLiteral("Inicializa"));
  }
  void Finaliza() override { anota(QStringLiteral("Finaliza")); }
  void MostraFicha(int codigo) override { anota(QStringLiteral("MostraFicha %1").arg(codigo)); }
  void Entra() override { anota(QStringLiteral("Entra")); }
  // The call is noted before deciding, so a refusal still shows in the diary followed by the error
  // message.
  bool PodeSair() override {
    anota(QStringLiteral("PodeSair"));
    // A page that refuses says why, as the real ones do.
    if (!podeSair) ExibeMensagem(QStringLiteral("Valor inválido na página ") + objectName(), TipoMensagem::Erro);
    return podeSair;
  }
  void Posiciona(const QString& dono, const QString& objeto, int secao) override {
    anota(QStringLiteral("Posiciona %1 %2 %3").arg(dono, objeto).arg(secao));
  }
  void Recarrega() override { anota(QStringLiteral("Recarrega")); }
  void PermiteGeracao(bool permitida) override {
    anota(QStringLiteral("PermiteGeracao %1").arg(permitida ? 1 : 0));
  }
  void DefineTitulo(const QString& titulo) override { anota(QStringLiteral("DefineTitulo ") + titulo); }
  bool TemAnexos() const override { return temAnexos; }
  int TipoDoAnexo(int fonte) override {
    anota(QStringLiteral("TipoDoAnexo %1").arg(fonte));
    return tipoAnexo;
  }
  void TeclaAlt(int tecla, bool numerico) override {
    // The key is written as its QKeySequence text, followed by " numérico" only when numerico is
    // true.
    anota(QStringLiteral("TeclaAlt %1%2").arg(QKeySequence(tecla).toString(), numerico ? QStringLiteral(" numérico") : QString()));
  }
  void GravaTextos() override { anota(QStringLiteral("GravaTextos")); }

  // One counter shared by all instances and never reset here, so tests compare it with a value
  // read earlier.
  static int& vivas() {
    static int n = 0;
    return n;
  }

  bool podeSair = true;
  bool temAnexos = false;
  int tipoAnexo = 0;
  TContextoPagina contexto;
  QLineEdit* campo = nullptr;

 private:
  // Entries take the form "P101:Entra", so one diary can keep the order of calls across pages.
  void anota(const QString& chamada) { m_diario << objectName() + u':' + chamada; }

  QStringList& m_diario;
};

// Registers a fake page on every place of a container, named after the place's first node
// code ("P101", "P205", ...; the summary "PResumo"), all writing in one diary.
inline void RegistraPaginasFalsas(TFrDeclaracao& conteiner, QStringList& diario) {
  // nome is captured by value because the factory runs after this call returns; diario is captured
  // by reference and must outlive the container.
  const auto registra = [&](TFrDeclaracao::Pagina pagina, const QString& nome) {
    conteiner.RegistraPagina(pagina, [&diario, nome](QWidget* pai) { return new PaginaFalsa(pai, nome, diario); });
  };
  registra(TFrDeclaracao::Informacoes, QStringLiteral("P101"));
  registra(TFrDeclaracao::Responsavel, QStringLiteral("P102"));
  registra(TFrDeclaracao::BeneficiariosTolv, QStringLiteral("P205"));
  registra(TFrDeclaracao::Fundos, QStringLiteral("P305"));
  registra(TFrDeclaracao::Advogado, QStringLiteral("P405"));
  registra(TFrDeclaracao::Resumo, QStringLiteral("PResumo"));
  registra(TFrDeclaracao::Comprovante, QStringLiteral("P700"));
  registra(TFrDeclaracao::Remessa, QStringLiteral("P600"));
  registra(TFrDeclaracao::PlanoSaude, QStringLiteral("P800"));
  registra(TFrDeclaracao::RraDeclarante, QStringLiteral("P150"));
  registra(TFrDeclaracao::RraJustica, QStringLiteral("P450"));
}

// Valid only for pages created by RegistraPaginasFalsas, since the static_cast does not check the
// type.
inline PaginaFalsa* PaginaFalsaDe(const TFrDeclaracao& conteiner, TFrDeclaracao::Pagina pagina) {
  return static_cast<PaginaFalsa*>(conteiner.PaginaDe(pagina));
}
