#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class LeitorLinhas;
class TBeneficiarioTolv;
class TComprovantePF;
class TErros;
class TLogErros;
class TRegistroComprovante;
class TTolv;

// The import of an income-statement file into a declaration's individual statements: each line
// of 421 characters (Windows-1252) names one beneficiary by its CPF and carries the exempt-income
// amounts and texts of box 4 and the complementary information. A line is stored only when it is
// wholly right; every other one is rejected with its reason into the log (TLogErros), whose pair
// of files the report of rejected lines reads. Nothing is shown to the user during the run.
class TArqComprovante {
 public:
  // Bytes read so far and the file's size, after every line.
  using Progresso = std::function<void(int64_t lidos, int64_t total)>;

  // Messages of a rejected line.
  static const QString kTamanhoInvalido;  // followed by the line's length
  static const QString kNaoConsta;
  static const QString kSoFinanceiros;
  static const QString kDuplicado;
  // Characters of a line kept: its fields and far more, so memory stays bounded on any file.
  static constexpr int kLimiteLinha = 4096;

  // The declaration is not owned and must have its database open (CarregaTolv).
  TArqComprovante(TTolv& declaracao, const QString& arquivo);
  ~TArqComprovante();
  TArqComprovante(const TArqComprovante&) = delete;
  TArqComprovante& operator=(const TArqComprovante&) = delete;

  // Runs the whole file once. A file that cannot be opened stops it before anything is read: the
  // counters stay 0 and no log is written. The cancel flag stops it after the line in hand.
  void Importa(const Progresso& progresso = {});

  int GetLidas() const { return m_lidas; }
  int GetImportadas() const { return m_importadas; }
  int GetRejeitadas() const { return m_rejeitadas; }
  // The root name of the log written by the run.
  const QString& GetRaizLog() const { return m_raizLog; }
  // What went wrong with the file or the log (reading, writing, renaming); empty when nothing.
  const QString& GetFalha() const { return m_falha; }
  // A link that stood in place of the log's folder and was replaced by a folder of the program's
  // own, a sentence for the user; empty when nothing was.
  const QString& GetPastaSubstituida() const;

  // Set from outside (the cancel button) while the run goes on.
  void Cancela() { m_cancelado = true; }
  bool Cancelado() const { return m_cancelado; }

  // Why a line is refused that holds, where no field reads it, a byte no text may carry: a control
  // byte (the tab too: it would reach the printed statement) or one that Windows-1252 leaves
  // undefined (U+FFFD), at that position (from 1). The sentence names the byte.
  static QString MensagemByte(char16_t caractere, int64_t posicao);
  // The same of a byte in a field the line is read by, named as the refusals name it.
  static QString MensagemByteNoCampo(const QString& campo, char16_t caractere, int64_t posicao);
  // Reads the file's lines as Importa does: a line ends at LF or CR LF, a 0x1A that ends the file
  // marks its end, and a long line keeps only its start.
  static void PreparaLeitor(LeitorLinhas& leitor);
  // Its first `quantidade` lines that are not blank, as Importa will read them; none when it
  // cannot be opened (the user was asked to try again, as for Importa).
  static QStringList Amostra(const QString& arquivo, int quantidade);

  // The log's root of a declaration: every digit of the declarant's number and the calendar
  // year, so that establishments and years of one company keep logs of their own.
  static QString RaizLog(const TTolv& declaracao);

 private:
  void Prepara();
  // True when the line was stored; otherwise it was logged with its reason.
  // `recusados`: the line holds a character no text may carry (the reader tells it).
  bool ImportaLinha(bool recusados);
  // Logs the line in hand with the reason, and with the byte out of the fields when it holds one.
  void Rejeita(const QString& mensagem);
  // The first byte of field `campo` (its text `texto`) that no text may carry, as the refusal names
  // it under `nome`; empty when it holds none.
  static QString ByteNoCampo(const QString& nome, int campo, const QString& texto);
  // The first byte of the line in hand that no text may carry where no field reads it (anywhere in
  // a line too short to be read), as a sentence; empty when there is none.
  QString ByteForaDosCampos(const LeitorLinhas& leitor) const;

  TTolv* m_declaracao;
  QString m_arquivo;
  std::unique_ptr<TErros> m_erros;
  std::unique_ptr<TBeneficiarioTolv> m_beneficiario;
  std::unique_ptr<TComprovantePF> m_comprovante;
  std::unique_ptr<TLogErros> m_log;
  std::unique_ptr<TRegistroComprovante> m_registro;
  QString m_raizLog;
  QString m_falha;
  QString m_byteForaDosCampos;  // of the line in hand
  int m_lidas = 0;
  int m_importadas = 0;
  int m_rejeitadas = 0;
  bool m_cancelado = false;
};
