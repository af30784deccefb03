#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

class QFile;

// Reads a Windows-1252 text file line by line in blocks, never whole: a line ends at CR, LF or
// CR LF (or at LF or CR LF only, see FimDeLinha), and a last line without an end is read too.
// Each line is decoded once, into a text the caller keeps and the reader refills (no allocation
// once the text is large enough).
//
// With a limit, a longer line keeps only its first `limite` bytes in the text and is passed over
// to its end block by block (Longa() tells it): memory stays bounded whatever the file holds.
class LeitorLinhas {
 public:
  LeitorLinhas();
  ~LeitorLinhas();
  LeitorLinhas(const LeitorLinhas&) = delete;
  LeitorLinhas& operator=(const LeitorLinhas&) = delete;

  static constexpr qsizetype kSemLimite = std::numeric_limits<qsizetype>::max();

  // Where a line ends. `CrOuLf`: at CR, LF or CR LF. `Lf`: at LF or CR LF only, as a text editor
  // numbers the lines of a file written with either; a CR followed by anything else is then a
  // byte of its line, a control byte that Recusados() tells, and a CR that ends the file ends its
  // last line.
  enum class FimDeLinha { CrOuLf, Lf };
  void DefineFimDeLinha(FimDeLinha fim) { m_fimDeLinha = fim; }
  // Takes effect from the next line on.
  void DefineLimite(qsizetype limite) { m_limite = limite; }
  // Told the bytes of each block of a long line as it is passed over.
  void DefineAoPular(std::function<void(int64_t bytes)> aoPular) { m_aoPular = std::move(aoPular); }
  // A 0x1A that is the file's last byte ends the file, as DOS marked the end of a text: it is
  // neither a byte of the last line nor a line of its own. Set before Abre.
  void DefineMarcaDeFim(bool marca) { m_marcaDeFim = marca; }
  // Past the limit the bytes of a long line are judged too: RecusadoAlem() tells the first one
  // refused.
  void DefineJulgaAlemDoLimite(bool julga) { m_julgaAlem = julga; }
  // The tab too is a byte no text may carry (Recusados(), RecusadoAlem()), for a file whose texts
  // no field delimiter cuts and that reach a printed document as they are.
  void DefineRecusaTabulacao(bool recusa) { m_recusaTabulacao = recusa; }

  bool Abre(const QString& caminho);
  // A file the program wrote for itself in a folder other users write too (the findings log): only
  // the plain file under the name, never through a link nor another name of a file.
  bool AbreProprio(const QString& caminho);
  void Fecha();
  bool Aberto() const { return m_arquivo != nullptr; }
  // No more line to read (or the file is not open).
  bool Fim();
  // The next line into `linha`, with its length in bytes without the line end; false at the end
  // of the file or on a read error (Erro tells).
  bool Le(QString& linha, int64_t& bytes);
  // The line last read was longer than the limit: the text holds its start only.
  bool Longa() const { return m_longa; }
  // The text of the line last read holds a character that no text of the layout may carry (see
  // Recusado).
  bool Recusados() const { return m_recusados; }
  // With DefineJulgaAlemDoLimite, the first byte past the limit of the line last read that a text
  // may not carry (see ByteRecusado): its position in the line, from 1, and the byte; position 0
  // when there is none.
  struct Recusa {
    int64_t posicao = 0;
    uint8_t byte = 0;
  };
  const Recusa& RecusadoAlem() const { return m_recusadoAlem; }
  // A byte that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), decoded as U+FFFD:
  // no database of the program can store it; or a control byte, below 0x20 or 0x7F, the tab aside:
  // the engine's tools cut a text at a NUL, and 0x1A ends a text file where the declaration goes.
  static bool Recusado(char16_t c) { return c == QChar::ReplacementCharacter || (c < 0x20 && c != u'\t') || c == 0x7F; }
  // The same, of a byte of the file.
  static bool ByteRecusado(uint8_t byte);
  // What the user's editor would call a refused character: its name, its ASCII abbreviation and its
  // code ("um caractere nulo (NUL, 0x00)"), or that Windows-1252 leaves its byte undefined.
  static QString NomeByte(char16_t c);
  static bool TemRecusado(QStringView texto) {
    for (const QChar c : texto)
      if (Recusado(c.unicode())) return true;
    return false;
  }
  // The file's first line, or its first `limite` bytes when it is longer (then `longa`), reading
  // no further; false when the file cannot be opened or read (`erro` says why). A missing or
  // empty file gives an empty text.
  static bool LeInicio(const QString& caminho, qsizetype limite, QString& linha, bool& longa, QString& erro);
  bool Erro() const { return !m_erro.isEmpty(); }
  const QString& TextoErro() const { return m_erro; }

  // Decodes Windows-1252 bytes into the text, reusing its buffer; whether a character is refused.
  static bool Decodifica(const char* bytes, qsizetype tamanho, QString& destino);
  // The same, after what the text already holds.
  static bool DecodificaAnexa(const char* bytes, qsizetype tamanho, QString& destino);

 private:
  bool Enche();
  bool LeLinha(QString& linha, int64_t& bytes, bool pula);
  // Takes bytes of the line in hand into its text as far as the limit, and counts them; false when
  // the line passed the limit and the caller wants no more of it (`pula` false).
  bool Toma(const char* inicio, qsizetype tamanho, QString& linha, int64_t& bytes, bool pula);

  std::unique_ptr<QFile> m_arquivo;
  QByteArray m_buffer;
  qsizetype m_inicio = 0;
  qsizetype m_fim = 0;
  bool m_fimArquivo = false;
  // Bytes of the file still to be read into blocks; -1 when it is read to its end, whatever that is.
  int64_t m_aLer = -1;
  // A CR ended the last line at the end of a block: an LF at the head of the next one belongs to it.
  bool m_crPendente = false;
  FimDeLinha m_fimDeLinha = FimDeLinha::CrOuLf;
  qsizetype m_limite = kSemLimite;
  bool m_longa = false;
  bool m_marcaDeFim = false;
  bool m_julgaAlem = false;
  bool m_recusaTabulacao = false;
  bool m_recusados = false;
  Recusa m_recusadoAlem;
  std::function<void(int64_t)> m_aoPular;
  QString m_erro;
};
