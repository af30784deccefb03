#pragma once

#include <QString>

#include <memory>
#include <optional>

class QFile;
class GravacaoSegura;

// A text file in Windows-1252, read or written line by line. A failure is reported by the result
// of the call, never thrown. Lines end in CR LF when written; LF or CR LF end them when read.
// A file created for writing replaces the old one only when fecha() succeeds: a write that is
// abandoned (an error, an exception, no fecha()) or that failed once (a line, a flush) leaves the
// old file as it was. A link under the name is replaced, never written through (GravacaoSegura).
class ArquivoTexto {
 public:
  ArquivoTexto();
  ~ArquivoTexto();
  ArquivoTexto(const ArquivoTexto&) = delete;
  ArquivoTexto& operator=(const ArquivoTexto&) = delete;

  // A pipe or a device is refused without being opened.
  bool abreLeitura(const QString& caminho);
  // A file the program wrote for itself in a folder other users write too: read only as the plain
  // file under the name, never through a link nor as another name of a file (erro() says what
  // stands there).
  bool abreLeituraPropria(const QString& caminho);
  // Opens for writing an empty file that replaces the named one on fecha().
  bool criaEscrita(const QString& caminho);
  // Closes the file; a file being written takes its place now. False when it could not, or when a
  // line or a flush of it failed before: the old file then stays.
  bool fecha();

  bool aberto() const;
  bool paraLeitura() const { return m_leitura != nullptr; }
  bool paraEscrita() const { return m_escrita != nullptr; }
  const QString& caminho() const { return m_caminho; }
  // Why the last operation failed, in Portuguese (ErroSistema).
  const QString& erro() const { return m_erro; }

  // No line read is longer: the rest of a longer one is passed over in blocks, so that a file of
  // one endless line cannot take the memory.
  static constexpr qint64 kLimiteLinha = 64 * 1024;

  // False when the file is not open for reading or the read failed. At the end it reads an
  // empty line and succeeds. A line longer than kLimiteLinha gives its first kLimiteLinha bytes.
  bool leLinha(QString& linha);
  // False when the file is not open for writing or the write failed.
  bool gravaLinha(const QString& linha);
  // Sends the lines written so far to the disk now, so that a full disk shows at the line it
  // stops; false (with erro()) when it could not.
  bool descarrega();
  // Nothing when the file is not open for reading.
  std::optional<bool> fim() const;

 private:
  void descarta();

  std::unique_ptr<QFile> m_leitura;
  std::unique_ptr<GravacaoSegura> m_escrita;
  QString m_caminho;
  QString m_erro;
  bool m_escritaFalhou = false;
};
