#pragma once

#include <QString>
#include <QWidget>

#include "logica/TLogicaBeneficiarios.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class TLogicaAnexos;
class TTolv;
class TTolvButton;

// The identification of the annex that owns the lines of the fund and process pages, above
// those lines: a fund's CNPJ and name, or a process's number, court and lawyer, with the
// annex's counter and its bar (search, browse, add, delete, undo). It keys, stores, browses and
// deletes annexes through the page's TLogicaAnexos; the page shows the lines of the annex shown.
class TFrIdentificacaoAnexo : public QWidget {
  Q_OBJECT
 public:
  using Modo = TLogicaBeneficiarios::Modo;

  // What the identification asks of the lines page it stands on.
  class Pagina {
   public:
    // The annexes' logic and the declaration; none while the page is not bound.
    virtual TLogicaAnexos* Anexos() const = 0;
    virtual TTolv* Declaracao() const = 0;
    // The page's lines are bound and it neither redraws nor moves the focus itself.
    virtual bool PodeTrabalhar() const = 0;
    // While the page redraws, the handlers of its fields and of the identification's keep still.
    virtual bool Redesenhando() const = 0;
    virtual void DefineRedesenhando(bool redesenhando) = 0;
    // Gives a field the focus; `naSaida` from an exit handler: once the move under way has run.
    virtual void Foca(QWidget* alvo, bool naSaida) = 0;
    // The title bar shows a node of the tree.
    virtual void MostraNo(int no) = 0;
    // The focus goes to the line: its beneficiary, code or amounts.
    virtual bool NasLinhas(QWidget* destino) const = 0;
    // The beneficiary's number, the first field of a line.
    virtual QWidget* CampoNumeroLinha() const = 0;
    // The code box shows a code; the line's own code and its description; nothing at all.
    virtual void MostraCodigo(const QString& codigo) = 0;
    virtual void MostraCodigoDaLinha() = 0;
    virtual void LimpaCodigo() = 0;
    // The taxable sub-page.
    virtual void MostraTributaveis() = 0;
    virtual void RedesenhaLinha() = 0;
    virtual void AtualizaBotoesLinhas() = 0;
    // Lines wait for a stored annex: no add, no undo.
    virtual void BloqueiaNovasLinhas() = 0;
    // An annex was deleted: the lines' first and previous buttons follow their counter.
    virtual void AposExcluirAnexo() = 0;

   protected:
    ~Pagina() = default;
  };

  // Fund or process (`modo`), for the page (its parent).
  TFrIdentificacaoAnexo(Pagina& pagina, Modo modo, QWidget* pai);

  // The page was bound: the first entry starts a new annex, and the annex shown is drawn.
  void Inicia();
  // The lines of an annex that is not stored wait for it: the focus goes to what its
  // identification lacks (with that message when `avisa`). False when the annex is stored.
  bool LevaAIdentificacao(bool avisa);
  // Alt with the add, delete and undo keys while the focus is in the identification: presses
  // the annex's button when enabled; false for any other key or place.
  bool TeclaAlt(int tecla, bool tecladoNumerico);

  // The fields a finding may name: the CNPJ or the process number, the fund's name (none for a
  // process), the lawyer's number and name (none for a fund).
  QLineEdit* CampoNumero() const;
  QLineEdit* CampoNomeFundo() const { return m_deNomeFundo; }
  QLineEdit* CampoNiAdvogado() const { return m_deCpfCnpjAdv; }
  QLineEdit* CampoNomeAdvogado() const { return m_deNomeAdv; }

  void PosicionaAnexo(const QString& chave, int tipo);
  void FundoEscolhido(const QString& chave);
  void ProcessoEscolhido(const QString& chave);
  void BbAddFundoClick();
  void BbDeleteFundoClick();
  void BbDesfazerFundoClick();
  void BbDeleteAdvClick();
  void BbDesfazerAdvClick();
  void btnPesquisarClick();
  // "PRI", "ULT", "NEXT" or "PREV" (the previous button from a new annex goes to the last one).
  void MoveAnexo(const QString& direcao);
  // A court chosen in the court box (the user's choice).
  void EscolheJustica(int indice);
  QString Contador() const;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The frame of the fields, the annex's bar, then the events and the focus rules.
  void criaCampos(QBoxLayout* lGrupo);
  void criaBotoes(QBoxLayout* lGrupo);
  void ligaEventos();
  void mostraAnexo();
  void atualizaBotoes();
  bool paraBotoes(QWidget* destino) const;
  TLogicaAnexos* anexos() const { return m_pagina.Anexos(); }
  bool podeTrabalhar() const { return m_pagina.PodeTrabalhar(); }
  bool saiCnpjFundo(QWidget* destino);
  bool saiNomeFundo(QWidget* destino);
  bool saiNumeroProcesso(QWidget* destino);
  bool saiJustica(QWidget* destino);
  bool saiNiAdvogado(QWidget* destino);
  bool saiNomeAdvogado(QWidget* destino);
  bool saiIdentificacao(QWidget* destino);
  void entraIdentificacao();
  void entraNomeAdvogado();

  Pagina& m_pagina;
  const Modo m_modo;
  bool m_incluiNaEntrada = false;
  bool m_avisoJustica = false;
  bool m_digitandoAdvogado = false;
  int m_justicaNaEntrada = -1;
  QString m_numeroSalvo;
  QString m_advogadoSalvo;
  QString m_nomeAdvogadoSalvo;

  QWidget* m_pnIdentificacao = nullptr;
  QLineEdit* m_deCnpjFundo = nullptr;
  QLineEdit* m_deNomeFundo = nullptr;
  QLineEdit* m_deNrProcesso = nullptr;
  QComboBox* m_cmbTipoProcesso = nullptr;
  QWidget* m_pnlAdvogado = nullptr;
  QLineEdit* m_deCpfCnpjAdv = nullptr;
  QLineEdit* m_deNomeAdv = nullptr;
  TTolvButton* m_bbDeleteAdv = nullptr;
  TTolvButton* m_bbDesfazerAdv = nullptr;
  QLabel* m_lblContadorFC = nullptr;
  QWidget* m_pnlBotoesAnexo = nullptr;
  TTolvButton* m_btnPesquisar = nullptr;
  TTolvButton* m_btnPrimProc = nullptr;
  TTolvButton* m_btnPrevProc = nullptr;
  TTolvButton* m_btnNextProc = nullptr;
  TTolvButton* m_btnUltProc = nullptr;
  TTolvButton* m_bbAddFundo = nullptr;
  TTolvButton* m_bbDeleteFundo = nullptr;
  TTolvButton* m_bbDesfazerFundo = nullptr;
};
