#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class PastaSegura;

namespace compressao {

// The outside compression library of the earlier years' programs, which alone knows the format
// of their written declaration files: a plug-in loaded at run time from a configured path. Its
// exports, with C linkage:
//
//   int32_t DescomprimirTolv(const char* arquivo, const char* pasta, void (*progresso)(int32_t));
//     arquivo: the written file; pasta: the folder where it writes "declar.txt", the declaration
//     as text (both paths in the file system's encoding). It calls progresso (0 to 100) as it
//     goes. Answers 1 done, 2 cancelled, anything else failed.
//   void CancelarCompressao(void);
//     asks a DescomprimirTolv under way (called from its progress callback) to stop.
//
// One object loads the library once and unloads it when destroyed. Without the library every
// decompression answers a failure (kAusente), as a failed decompression would; a library where
// another user could have put it or could change it is not loaded (plataforma/sistema/CodigoExterno.h).
// The library writes by path into the folder it is given, whatever stands there under its name: it is
// given a folder of the run's own, named through its descriptor.
class BibliotecaCompressao {
 public:
  static constexpr int kSucesso = 1;
  static constexpr int kCancelado = 2;
  static constexpr int kAusente = 0;
  // The text file the library writes in the folder it is given.
  static const QString kArquivoTexto;  // "declar.txt"

  using Progresso = std::function<void(int posicao)>;

  explicit BibliotecaCompressao(QString caminho);
  ~BibliotecaCompressao();
  BibliotecaCompressao(const BibliotecaCompressao&) = delete;
  BibliotecaCompressao& operator=(const BibliotecaCompressao&) = delete;

  // False when the file is missing, refused (Recusa() says why), cannot be loaded or lacks
  // DescomprimirTolv.
  bool Carrega();
  bool Carregada() const;
  // Why Carrega refused the file, a sentence for the user; empty when it did not.
  const QString& Recusa() const { return m_recusa; }
  const QString& Caminho() const { return m_caminho; }

  // Runs the library's decompression; kAusente without the library.
  int DescomprimirTolv(const QString& arquivo, const QString& pasta, const Progresso& progresso);
  // The same into an open folder, which the library reaches through its descriptor: whatever
  // happens meanwhile to the folder's path, what it writes stays in that folder.
  int DescomprimirTolv(const QString& arquivo, const PastaSegura& pasta, const Progresso& progresso);
  // Asks a decompression under way to stop; nothing without one.
  void CancelarCompressao();

 private:
  struct Impl;
  QString m_caminho;
  QString m_recusa;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace compressao
