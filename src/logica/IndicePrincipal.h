#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "logica/Aviso.h"
#include "logica/PassosPrincipal.h"

class TColecaoTolv;
class TTolv;

// The main window's declarations index: the one collection that the start-up, the dialogs and
// the actions share, created on first use, and the adoption or deletion of the declaration
// databases that the data folder holds and the index does not list.
class IndicePrincipal {
 public:
  // Where its messages and questions are shown (the window's ExibeAviso); unset, nothing is
  // shown and every question is answered "no".
  void SetMostraAviso(MostraAviso mostra) { m_avisos.Define(std::move(mostra)); }

  IndicePrincipal();
  ~IndicePrincipal();
  IndicePrincipal(const IndicePrincipal&) = delete;
  IndicePrincipal& operator=(const IndicePrincipal&) = delete;

  // Points the steps that concern the index here: the collection base's two failure flags,
  // opening, refreshing and asking the index, the orphan databases and the freeing of the
  // collections. This object must outlive the steps.
  void Conecta(PassosPrincipal& passos);

  // Created on first use: connects the index database and checks its version; a failure marks
  // the index's failure mark and is reported, or raised to the guard when it ends the program.
  TColecaoTolv& GetColecaoTolv();
  bool IndiceVazio();
  void AtualizaIndice();
  // Asks whether the declaration databases of the data folder become available for work, naming
  // each and its owner; on "Não", whether they are deleted. Only the user's own plain files are
  // offered: a link, a pipe, another name or another user's file is told and never opened nor
  // deleted. Files of another version are reported, and deleted on the user's word.
  void VerificaExistenciaBancos();
  // Frees the index and disconnects the index database (before a wizard replaces database files,
  // and at exit).
  void FecharColecoes();

 private:
  Avisos m_avisos;
  // Lists one database file; false when it was left as it is.
  bool Adota(const QString& arquivo, TTolv& tolv);
  // The declaration databases of the data folder that may be offered (the user's own plain files);
  // the others there are told, and left as they are.
  QStringList Oferecidos() const;

  std::unique_ptr<TColecaoTolv> m_colecao;
};
