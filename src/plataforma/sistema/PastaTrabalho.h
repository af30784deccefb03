#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/PastaSegura.h"

class ArquivoTrava;

// A folder of one run's own below a folder every user writes (the repair's in DADOS, the restore's
// in TEMP), where the run's work files lie: made new with a name nobody can guess, that only its
// user may enter (PastaSegura::CriaPrivada), and held by the run for its whole life through the lock
// of its file `trava` (ArquivoTrava), which the system lets go when the run ends, however it ends. So
// a folder of the user's whose lock anyone may take is one a run left when it was killed or the power
// went: the next start takes it and settles what it holds. Nothing here throws.
class PastaTrabalho {
 public:
  static const QString kTrava;

  PastaTrabalho();
  ~PastaTrabalho();
  PastaTrabalho(PastaTrabalho&&) noexcept;
  PastaTrabalho& operator=(PastaTrabalho&&) noexcept;
  PastaTrabalho(const PastaTrabalho&) = delete;
  PastaTrabalho& operator=(const PastaTrabalho&) = delete;

  // A new one in `pai`, named `prefixo` and an unguessable end, held while the answer lives. When it
  // could not be made, Situacao() of the answer says why.
  static PastaTrabalho Cria(const PastaSegura& pai, const QString& prefixo);
  // The folders of `pai` named `prefixo` and letters that are this user's own, that only the user
  // may enter, and that no live run holds, oldest first: each held now, so that no other run takes it
  // meanwhile. Another user's is never looked into.
  static std::vector<PastaTrabalho> Deixadas(const PastaSegura& pai, const QString& prefixo);
  // The one named so, on the same terms; not open when it is not one of those.
  static PastaTrabalho Deixada(const PastaSegura& pai, const QString& nome);

  bool Aberta() const { return m_trava != nullptr && m_pasta.Aberta(); }
  const PastaSegura& Pasta() const { return m_pasta; }
  // Its name in the folder above it.
  QString Nome() const { return PastaSegura::NomeDe(m_pasta.Caminho()); }
  const QString& Caminho() const { return m_pasta.Caminho(); }
  // Why it could not be made.
  const AberturaSegura::Abertura& Situacao() const { return m_pasta.Aberta() ? m_falha : m_pasta.Situacao(); }

  // Emptied and removed from `pai`, the folder above it, then let go. False, with the reason to
  // follow a colon, when something stayed.
  bool Remove(const PastaSegura& pai, QString* motivo = nullptr);
  // The same folder under another name of `pai`, nothing replaced; still held.
  bool Renomeia(const PastaSegura& pai, const QString& novo, QString* motivo = nullptr);
  // Let go: a run that ends leaves it for the next start.
  void Solta();

 private:
  // Held once its lock is taken and it is still the folder under its name: 0; EAGAIN when another
  // run holds it or took it away meanwhile; else errno of the lock that could not be taken.
  int Toma();

  PastaSegura m_pasta;
  std::unique_ptr<ArquivoTrava> m_trava;
  AberturaSegura::Abertura m_falha;
};
