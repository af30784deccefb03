#pragma once

#include <QObject>

#include <functional>

class TTolv;

// What the program knows of the pendency verification, in one place: each fact is set by its
// one owner and asked by every reader. They are apart because they start and end apart:
// - the window exists (its close request): the main window asks it to close before it frees
//   the open declaration;
// - the window is in view: the message box shows nothing (hidden while the user goes to a
//   finding, the box speaks again);
// - a run reads the databases: the main window waits for it before it frees the declaration;
//   the declaration the run has loaded is the one under verification, and only its
//   payments-abroad rules ask for the branch of a fund;
// - a list of findings holds a declaration: from its header row until that list goes, the
//   accumulated-income rule on months without income reports.
class TVerificacaoEmCurso : public QObject {
  Q_OBJECT
 public:
  static TVerificacaoEmCurso& instancia();

  // The window's close request: asks a running verification to stop and answers true when
  // none runs (the window is then gone). Empty: no window.
  void DefinePedidoFechamento(std::function<bool()> pedido);
  bool ExisteJanela() const { return bool(m_pedidoFechamento); }
  // True without a window.
  bool PedeFechamento();

  void DefineJanelaEmVista(bool emVista) { m_janelaEmVista = emVista; }
  bool JanelaEmVista() const { return m_janelaEmVista; }

  // Set while a run reads the declaration; clear it only once the run touches it no more.
  void DefineEmExecucao(bool emExecucao);
  bool EmExecucao() const { return m_emExecucao; }

  // The declaration object a run has loaded, for the time it checks it (see MarcaDeclaracao).
  bool EmVerificacao(const TTolv& declaracao) const { return m_declaracao == &declaracao; }

  void DefineListaComDeclaracao(bool comDeclaracao) { m_listaComDeclaracao = comDeclaracao; }
  bool ListaComDeclaracao() const { return m_listaComDeclaracao; }

  // Marks a declaration as the one under verification for the life of the object.
  class MarcaDeclaracao {
   public:
    explicit MarcaDeclaracao(const TTolv& declaracao);
    ~MarcaDeclaracao();
    MarcaDeclaracao(const MarcaDeclaracao&) = delete;
    MarcaDeclaracao& operator=(const MarcaDeclaracao&) = delete;

   private:
    const TTolv* m_anterior;
  };

 signals:
  // The run stopped: the declaration is free.
  void Parou();

 private:
  TVerificacaoEmCurso() = default;

  std::function<bool()> m_pedidoFechamento;
  bool m_janelaEmVista = false;
  bool m_emExecucao = false;
  const TTolv* m_declaracao = nullptr;
  bool m_listaComDeclaracao = false;
};
