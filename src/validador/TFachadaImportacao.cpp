/*
 * Copies the analysis facade's data and path, then makes a fresh import reader over the same data.
 */
#include "validador/TFachadaImportacao.h"

#include "validador/TArquivoI.h"
#include "validador/TFachadaAnalise.h"

TFachadaImportacao::TFachadaImportacao(TFachadaAnalise& analise)
    : m_dados(analise.Dados()), m_arquivo(analise.Arquivo()), m_leitor(std::make_unique<TArquivoI>(m_dados)) {}

TFachadaImportacao::~TFachadaImportacao() = default;
