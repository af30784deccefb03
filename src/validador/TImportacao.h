#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "validador/IBancoAnalise.h"
#include "validador/ISondasBanco.h"

class TArquivoDados;
class TArquivoI;
class TDataAccess;
class TFachadaAnalise;
class TFachadaImportacao;
class TTolv;
struct RegraResolvida;

// The driver of one import run: the header pre-analysis, the analysis and the import pass over
// a declaration text file, and the database they work on (the template while the declarant is
// new, the declarant's own database once it exists, and always the declarant's for the import).
// The passes report through the run state only: its flags, counters, line flags and findings log.
// They process the caller's events at most every 50 ms (TArquivoDados::SetProcessaEventos), and
// notice a stop (TArquivoDados::Interrompe) at their next line.
//
// The import pass commits every 5,002 stored groups, each commit marking the declaration's
// summaries out of date until the rebuild at the end. Stopped into a declaration that existed, it
// reads on until the group it is filling is whole, stores it and ends: no line is stored half, and
// the summaries wait for the opening. A database refusal, a file that changed or could not be read
// during the pass, or the system's request to end, fails the run (ErroImportacao says why): what
// was not committed is undone. A declaration this pass creates carries a mark on the disk until
// its storing is complete (ImportacaoInacabada); a failure or a stop removes it again, so that no
// part of it is ever listed. A declaration still marked by an import that died is taken as new the
// same way: completed, it loses its mark; failed or stopped, it goes. A declaration that existed is
// kept aside as it was (ImportacaoInacabada::Guarda) until what the pass stored is on the disk: a
// power cut in between puts it back. Nothing is told as stored before it is on the disk. The
// system's request to end, which the user did not ask for, is undone as a kill is: the new
// declaration goes and its mark stays, the copy of one that existed stays to be put back, so that
// the next start (or the declaration's next use) tells it.
class TImportacao : public IBancoAnalise, public ISondasBanco {
 public:
  explicit TImportacao(TArquivoDados& dados);
  ~TImportacao() override;
  TImportacao(const TImportacao&) = delete;
  TImportacao& operator=(const TImportacao&) = delete;

  // From the first line up to the declarant record; the analysis reader must have the file open.
  void PreAnalisaArquivo(TFachadaAnalise& analise);
  // From the line after the declarant to the trailer, on the same reader.
  void AnalisaArquivo(TFachadaAnalise& analise);
  // Every importable line stored, then the summaries rebuilt; the import reader must have the
  // file open from its first line and the run's line counter reset.
  void ImportaArquivo(TFachadaImportacao& importacao);

  // The database the passes work on (see the class comment); the found operator and holder
  // keys cleared.
  void AbreBancoImportacao();
  // The shared declaration connection disconnected and its file name cleared.
  void FechaBancoImportacao();

  void ConectaModelo() override;
  void AbreBanco() override { AbreBancoImportacao(); }
  void FechaBanco() override { FechaBancoImportacao(); }
  SomasDeclaracao SomasArmazenadas() override;
  SomasDeclaracao::ParcelasQuadros QuadrosArmazenados(const QString& cpf, const SomasDeclaracao::Regime& regime) override;

  // The probes, asked of the database open now (nothing stored while none is).
  int ExisteOperadora(const QString& cnpjBase) override;
  int ExisteTitular(int operadora, const QString& cpfBase) override;
  int BuscaRemessa(const QString& tipo, const QString& nif, int pais) override;
  bool ExisteRra() override;
  bool RraJaExiste(const DadosRra& item) override;

  // The moments of the import pass that an observer may wait on (a test that ends the process there).
  enum class Etapa { LoteConfirmado, Armazenado };
  std::function<void(Etapa)> AoEtapa;
  // Groups stored between two commits of the pass, less one: TobjectPersistencia's, unless a test
  // needs several commits in a small file.
  int LimiteObjetos;

  bool BancoAberto() const { return m_bancoAberto; }
  const QString& NiDeclarante() const { return m_niDeclarante; }
  // The text of a failure met by a pass: the database's message (with the system's reason in
  // Portuguese when the system refused the engine), the program's own message, or what() else.
  static QString TextoFalha(const std::exception& e);
  // Runs a clean-up after a failure: one that fails itself is told in the process's log as a
  // failure while `acao` ("desfazer", "encerrar"), and the clean-up goes on.
  template <class F>
  static void SemExcecao(const char* acao, F&& passo) noexcept {
    try {
      passo();
    } catch (const std::exception& e) {
      AvisaFalhaLimpeza(acao, e.what());
    } catch (...) {
      AvisaFalhaLimpeza(acao, nullptr);
    }
  }

  // Why the import pass failed; empty when it did not.
  const QString& ErroImportacao() const { return m_erroImportacao; }
  // Why the database could not be switched to its batch write mode (the pass went on).
  const QString& AvisoModoEscrita() const { return m_avisoModoEscrita; }

 private:
  static void AvisaFalhaLimpeza(const char* acao, const char* motivo) noexcept;
  // The import pass in its steps, on the state of one run (Passagem): the declaration marked as new
  // or kept aside; its database opened for the storing (false: it could not be, and was told); every
  // importable line stored; the last commit, the declaration on the disk and its mark or copy gone;
  // the summaries rebuilt. A failure of any step undoes what is open (Falha), `texto` saying why.
  struct Passagem;
  void PreparaDeclaracao(Passagem& p);
  bool ComecaArmazenamento(Passagem& p, TFachadaImportacao& importacao);
  void ArmazenaLinhas(Passagem& p, TFachadaImportacao& importacao);
  void ConcluiArmazenamento(Passagem& p);
  void Falha(Passagem& p, const QString& texto);
  void ConcluiResumos(const Passagem& p);
  // Whether the complementary information of an INF line may be stored: its beneficiary is stored.
  // Asked once the group the line ends is stored, which may be that beneficiary's.
  bool PermissaoInf(TArquivoI& leitor, const RegraResolvida& regra);
  // The declarant's number, kind and the run's year, for loading its declaration from the index.
  void Declarante(TTolv& tolv) const;
  void ReconstroiResumos();
  // Removes a declaration that the failed pass created: its index row and its database.
  void DescartaDeclaracaoNova();
  // The copy of a declaration that existed removed (what the pass stored is on the disk).
  static void DescartaGuardada(const QString& banco);
  // After a failure into a declaration that existed: what the pass committed put on the disk and
  // its copy removed; when the disk refuses, the copy put back instead and false, `desfeita`
  // telling it.
  static bool SincronizaEDescarta(const QString& banco, QString& desfeita);
  void GuardaIdentidade(const QString& arquivo);
  // Why the file is not the one the analysis read (gone, or changed before or during the pass);
  // empty when it is.
  QString MudancaArquivo(const QString& arquivo, bool durante) const;

  TArquivoDados& m_dados;
  std::unique_ptr<TDataAccess> m_banco;
  bool m_bancoAberto = false;
  QString m_niDeclarante;
  QString m_erroImportacao;
  QString m_avisoModoEscrita;
  // The file as the analysis read it: its lines up to the trailer, its size and its time.
  int64_t m_linhasAnalisadas = 0;
  int64_t m_tamanho = -1;
  QDateTime m_modificacao;
};
